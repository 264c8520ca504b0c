#include "platform/gui/Display.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QScreen>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>
#include <wayland-client.h>
#include <xcb/xcb.h>

namespace pivro {

const char* const kNoDisplayMessage =
    "pivro : aucun affichage n'a pu être ouvert (ni X11 ni Wayland) ; lancez le jeu depuis une session graphique.";

namespace {

std::vector<std::string> SplitList(std::string_view list, char separator) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const auto end = list.find(separator);
        if (end != 0) names.emplace_back(list.substr(0, end));
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return names;
}

std::vector<std::string> SplitPlatforms(std::string_view list) { return SplitList(list, ';'); }

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// The value of a toolkit option ("-name value" or "--name value"), or null.
const char* OptionValue(int argc, const char* const argv[], std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.substr(0, 2) == "--") argument.remove_prefix(1);
        if (argument.size() == name.size() + 1 && argument[0] == '-' && argument.substr(1) == name) return argv[i + 1];
    }
    return nullptr;
}

// The platforms the toolkit will try, in its order, and where they were named: the option,
// the variable, or nowhere (the toolkit's own choice).
struct Request {
    std::vector<std::string> platforms;
    const char* namedBy = nullptr;
};

Request Candidates(int argc, const char* const argv[]) {
    if (const char* option = OptionValue(argc, argv, "platform")) return {SplitPlatforms(option), "-platform"};
    if (IsSet("QT_QPA_PLATFORM")) return {SplitPlatforms(std::getenv("QT_QPA_PLATFORM")), "QT_QPA_PLATFORM"};
    std::vector<std::string> names;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (IsSet("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland")) names.emplace_back("wayland");
    names.emplace_back("xcb");
    return {names, nullptr};
}

// A platform's name without its options ("xcb:…"), in lower case, as the toolkit takes it.
std::string PlatformName(std::string_view platform) {
    std::string name(platform.substr(0, platform.find(':')));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// The folders the toolkit looks for platform plugins in: the one given by
// -platformpluginpath or QT_QPA_PLATFORM_PLUGIN_PATH, then "platforms" in each folder of
// QT_PLUGIN_PATH, in the toolkit's plugin folder and beside the executable.
QStringList PluginFolders(int argc, const char* const argv[]) {
    QStringList folders;
    if (const char* option = OptionValue(argc, argv, "platformpluginpath")) folders << QString::fromLocal8Bit(option);
    else if (IsSet("QT_QPA_PLATFORM_PLUGIN_PATH")) folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    QStringList bases = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    bases << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    char executable[4096];
    const ssize_t n = ::readlink("/proc/self/exe", executable, sizeof executable - 1);
    if (n > 0) bases << QFileInfo(QString::fromLocal8Bit(executable, n)).absolutePath();
    for (const QString& base : bases) folders << base + "/platforms";
    return folders;
}

// The names the installed platform plugins answer to, in lower case, read from their
// metadata: no plugin is loaded.
std::set<std::string> InstalledPlatforms(int argc, const char* const argv[]) {
    std::set<std::string> names;
    for (const QString& folder : PluginFolders(argc, argv)) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            if (!QLibrary::isLibrary(file.fileName())) continue;
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            if (!meta.value("IID").toString().startsWith("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface"))
                continue;
            for (const QJsonValue key : meta.value("MetaData").toObject().value("Keys").toArray())
                names.insert(key.toString().toLower().toStdString());
        }
    }
    return names;
}

std::string Quoted(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "« " : ", « ") + name + " »";
    return text;
}

std::string Joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

bool CanOpenX11() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool open = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return open;
}

// The Wayland client library is loaded only to try a Wayland display, as the toolkit's Wayland
// platform would load it: linked with the program, every start-up on X11 would load it too.
// Without it, the toolkit could not use Wayland either.
bool CanOpenWayland() {
    void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library) return false;
    const auto connect = reinterpret_cast<decltype(wl_display_connect)*>(dlsym(library, "wl_display_connect"));
    const auto disconnect = reinterpret_cast<decltype(wl_display_disconnect)*>(dlsym(library, "wl_display_disconnect"));
    wl_display* display = connect && disconnect ? connect(nullptr) : nullptr;
    if (display) disconnect(display);
    return display != nullptr;
}

bool CanOpen(std::string_view platform) {
    const std::string name = PlatformName(platform);
    if (name == "xcb") return CanOpenX11();
    if (name.substr(0, 7) == "wayland") return CanOpenWayland();
    return true;
}

// What the watch names in its line, and the message handler it stands in front of.
std::string watchedPlatforms;
QtMessageHandler previousHandler = nullptr;

void WriteLine(const std::string& line) {
    std::string text = line + "\n";
    for (std::string_view rest = text; !rest.empty();) {
        const ssize_t n = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (n <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The toolkit's fatal message while it starts the platform: one line, then the end.
void EndOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    // The platform's own reason when it gives one ("Could not find DRM device!"); not the
    // toolkit's general one, which blames the installation.
    const QString reason = message.section('\n', 0, 0).trimmed();
    std::string line = "pivro : la plateforme graphique « " + watchedPlatforms + " » n'a pas pu démarrer";
    if (!reason.isEmpty() && !reason.startsWith("This application failed to start")) line += " (" + reason.toStdString() + ")";
    WriteLine(line + ".");
    ::_exit(1);  // the toolkit's state is half made: nothing of it is to be run on the way out
}

std::string NamesAsked(const Request& request) {
    std::string names;
    for (const std::string& platform : request.platforms) names += (names.empty() ? "" : ";") + platform;
    return names;
}

} // namespace

const char* SessionPlatform(bool platformNamed, const char* sessionType, const char* desktops, bool x11Display) {
    if (platformNamed || !x11Display || !sessionType || std::string_view(sessionType) != "wayland" || !desktops) return nullptr;
    for (const std::string& desktop : SplitList(desktops, ':'))
        if (desktop == "GNOME") return "xcb";
    return nullptr;
}

void ChooseSessionPlatform(int argc, const char* const argv[]) {
    bool named = IsSet("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") named = true;
    }
    const char* platform = SessionPlatform(named, std::getenv("XDG_SESSION_TYPE"), std::getenv("XDG_CURRENT_DESKTOP"), IsSet("DISPLAY"));
    if (platform && CanOpenX11()) setenv("QT_QPA_PLATFORM", platform, 1);
}

bool CanOpenDisplay(int argc, const char* const argv[]) {
    for (const std::string& platform : Candidates(argc, argv).platforms)
        if (CanOpen(platform)) return true;
    return false;
}

std::string PlatformProblem(int argc, const char* const argv[]) {
    const Request request = Candidates(argc, argv);
    // X11 and Wayland are tried by connecting, their plugins taken as installed, as the
    // toolkit's own choice always is. The plugins are read only for the other platforms a
    // player names: the start-up on a display does without the reading.
    std::optional<std::set<std::string>> installed;
    bool unreachable = false;
    for (const std::string& platform : request.platforms) {
        const std::string name = PlatformName(platform);
        if (name == "xcb" || name.substr(0, 7) == "wayland") {
            if (CanOpen(platform)) return std::string();
            unreachable = true;
            continue;
        }
        if (!installed) installed = InstalledPlatforms(argc, argv);
        if (installed->count(name)) return std::string();
    }
    if (unreachable || !request.namedBy) return kNoDisplayMessage;
    if (request.platforms.empty()) return std::string("pivro : ") + request.namedBy + " ne nomme aucune plateforme graphique.";
    const bool one = request.platforms.size() == 1;
    return std::string("pivro : ") + (one ? "la plateforme graphique " : "aucune des plateformes graphiques ") +
           Quoted(request.platforms) + " demandée" + (one ? "" : "s") + " par " + request.namedBy +
           (one ? " n'est pas installée" : " n'est installée") + " ; plateformes installées : " +
           (installed->empty() ? "aucune" : Joined(*installed)) + ".";
}

PlatformStartWatch::PlatformStartWatch(int argc, const char* const argv[]) {
    watchedPlatforms = NamesAsked(Candidates(argc, argv));
    previousHandler = qInstallMessageHandler(EndOnFatalMessage);
}

PlatformStartWatch::~PlatformStartWatch() {
    if (watching_) qInstallMessageHandler(previousHandler);
}

void PlatformStartWatch::Started() {
    qInstallMessageHandler(previousHandler);
    watching_ = false;
    if (QGuiApplication::primaryScreen()) return;
    WriteLine("pivro : la plateforme graphique « " + watchedPlatforms + " » n'a aucun écran où ouvrir les fenêtres.");
    // As for a platform that did not start: its input and screen handlers, half made, are not
    // taken down.
    ::_exit(1);
}

} // namespace pivro
