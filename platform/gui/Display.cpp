#include "platform/gui/Display.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <string_view>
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

// The platforms the toolkit will try, in its order.
std::vector<std::string> Candidates(int argc, const char* const argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform") return SplitPlatforms(argv[i + 1]);
    }
    if (IsSet("QT_QPA_PLATFORM")) return SplitPlatforms(std::getenv("QT_QPA_PLATFORM"));
    std::vector<std::string> names;
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (IsSet("WAYLAND_DISPLAY") || (session && std::string_view(session) == "wayland")) names.emplace_back("wayland");
    names.emplace_back("xcb");
    return names;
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
    // Options may follow the name ("xcb:…").
    platform = platform.substr(0, platform.find(':'));
    if (platform == "xcb") return CanOpenX11();
    if (platform.substr(0, 7) == "wayland") return CanOpenWayland();
    return true;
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
    for (const std::string& platform : Candidates(argc, argv))
        if (CanOpen(platform)) return true;
    return false;
}

} // namespace pivro
