#include "windows/StartUp.h"

#include "base/Version.h"
#include "platform/gui/DialogNotices.h"
#include "platform/gui/Exposure.h"
#include "platform/gui/FocusMarks.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/KeyRepeats.h"
#include "platform/gui/StartupMarks.h"
#include "platform/gui/Text.h"
#include "platform/gui/Translations.h"
#include "windows/MainWindow.h"
#include "windows/SplashWindow.h"

#include <QApplication>
#include <QIcon>
#include <memory>

namespace pivro {

namespace {
// The sizes are given, so that no picture is read before the window system asks for it.
QIcon WindowIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QString(":/images/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

void RunProgram(const ResourceLookup& words) {
    InstallFontSubstitutions();
    InstallFocusMarks();
    InstallToolkitTranslations();
    WatchKeyRepeats();
    QApplication::setApplicationName("Pivro");
    QApplication::setApplicationVersion(FromUtf8(std::string(kVersion)));
    QApplication::setOrganizationName("Kerlin'Soft");
    QApplication::setWindowIcon(WindowIcon());
    QApplication::setDesktopFileName("org.kerlinsoft.Pivro");
    StartupMark("setup");

    DialogNotices notices;
    std::unique_ptr<MainWindow> main;
    AwaitFontConfiguration();  // the splash's caption is the first text
    StartupMark("fonts-read");
    auto* splash = new SplashWindow;
    splash->ShowAndPaint();
    StartupMark("splash-painted");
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
