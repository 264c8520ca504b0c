#include "windows/StartUp.h"

#include "base/Version.h"
#include "platform/gui/DialogNotices.h"
#include "platform/gui/Exposure.h"
#include "platform/gui/FocusMarks.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/KeyRepeats.h"
#include "platform/gui/Modality.h"
#include "platform/gui/Painting.h"
#include "platform/gui/Pictures.h"
#include "platform/gui/Placement.h"
#include "platform/gui/StartupMarks.h"
#include "platform/gui/Text.h"
#include "platform/gui/Translations.h"
#include "windows/MainWindow.h"
#include "windows/SplashWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <memory>

namespace pivro {

namespace {

constexpr int kIconSizes[] = {PIVRO_WINDOW_ICON_SIZES};  // resources/icons/sizes

// The fonts the splash and the main window measure and draw first, loaded while the window
// manager maps the splash; with none, the splash is on the screen at once and they load as
// they are needed.
std::vector<std::function<void()>> FirstFramePreparations(const SplashWindow& splash) {
    std::vector<std::function<void()>> steps{[&splash] { LoadFont(splash.PaintedCaptionFont()); }, PrepareFrameGuess};
    for (const QFont& font : MainWindow::Fonts()) steps.emplace_back([font] { LoadFont(font); });
    return steps;
}

// The icon's pictures at the sizes title bars and task bars use, as bare pixels: the ones its
// PNG pictures (resources/icons) decode to.
QIcon WindowIcon() {
    QIcon icon;
    for (const int size : kIconSizes) {
        const QImage picture = BarePicture(QString(":/images/pivro-%1.bgra").arg(size), QSize(size, size), QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace

void RunProgram(const ResourceLookup& words) {
    InstallFontSubstitutions();
    InstallFocusMarks();
    InstallToolkitTranslations();
    WatchKeyRepeats();
    KeepModalWindowsInFront();
    SkipPaintsWithoutPicture();
    QApplication::setApplicationName(kProgramName);
    QApplication::setApplicationVersion(FromUtf8(std::string(kVersion)));
    QApplication::setOrganizationName("Kerlin'Soft");
    QApplication::setDesktopFileName("org.kerlinsoft.Pivro");
    StartupMark("setup");
    AwaitFontConfiguration();  // the splash's caption is the first text
    StartupMark("fonts-read");
    // The toolkit's accessibility bridge connects to the session bus as the first window is
    // shown; with no session bus, connecting starts a helper process. It connects now, while
    // none of the program's own threads runs: a process forked while another thread allocates
    // memory can hang before it runs the helper (under the address sanitizer, for one).
    QAccessible::isActive();
    StartupMark("accessibility");

    DialogNotices notices;
    std::unique_ptr<MainWindow> main;
    auto* splash = new SplashWindow;
    splash->ShowAndPaint(FirstFramePreparations(*splash));
    StartupMark("splash-painted");
    // Every window made from now on carries the icon (the splash keeps none of its own), a
    // fatal notice of the loading included.
    QApplication::setWindowIcon(WindowIcon());
    {
        // The splash is released whatever happens while the main window is created.
        const auto release = [](SplashWindow* s) { s->close(); s->deleteLater(); };
        std::unique_ptr<SplashWindow, decltype(release)> splashGuard(splash, release);
        main = std::make_unique<MainWindow>(words, notices);
        StartupMark("main-window");
    }
    // After a fatal error at start-up the queued quit ends the loop at once; the main
    // window is not even shown.
    if (!notices.TerminationRequested()) {
        MarkFirstPaint(main.get(), "shown");
        AfterFirstPaint(main.get(), [window = main.get()] { window->MakeOtherWindows(); });
        main->show();
    }
    QApplication::exec();
}  // the main window goes, and the windows it made with it

} // namespace pivro
