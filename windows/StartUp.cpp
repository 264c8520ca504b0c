#include "windows/StartUp.h"

#include "platform/gui/DialogNotices.h"
#include "platform/gui/Exposure.h"
#include "platform/gui/FocusMarks.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/KeyRepeats.h"
#include "platform/gui/StartupMarks.h"
#include "platform/gui/Translations.h"
#include "windows/MainWindow.h"
#include "windows/GameWindow.h"
#include "windows/HelpWindow.h"
#include "windows/SplashWindow.h"
#include "windows/SettingsDialog.h"

#include <QApplication>
#include <QIcon>
#include <memory>

namespace pivro {

namespace {
// The notices of the running program, which the windows made after the main window use too,
// and whether this start-up has made those windows yet.
Notices* g_notices = nullptr;
bool g_otherWindowsMade = false;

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
    QApplication::setApplicationVersion("3.3.0.0");
    QApplication::setOrganizationName("Kerlin'Soft");
    QApplication::setWindowIcon(WindowIcon());
    QApplication::setDesktopFileName("org.kerlinsoft.Pivro");
    StartupMark("setup");

    DialogNotices notices;
    g_notices = &notices;
    g_otherWindowsMade = false;
    auto* splash = new SplashWindow;
    splash->ShowAndPaint();
    StartupMark("splash-painted");
    {
        // The splash is released whatever happens while the main window is created.
        const auto release = [](SplashWindow* s) { s->close(); s->deleteLater(); };
        std::unique_ptr<SplashWindow, decltype(release)> splashGuard(splash, release);
        Form1 = new MainWindow(words, notices);
        StartupMark("form1");
    }
    // After a fatal error at start-up the queued quit ends the loop at once; the main
    // window is not even shown.
    if (!notices.TerminationRequested()) {
        MarkFirstPaint(Form1, "shown");
        // The windows that the main window opens are hidden: their fonts and pictures would
        // only delay its first frame, so they are made just after it.
        AfterFirstPaint(Form1, CreateOtherWindows);
        Form1->show();
    }
    QApplication::exec();

    delete Form3;
    delete Form2;
    delete Form6;
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form6 = nullptr;
    g_notices = nullptr;
}

void CreateOtherWindows() {
    if (g_otherWindowsMade || !Form1 || !g_notices) return;
    g_otherWindowsMade = true;
    // Each window is tied to the one that opens it (its transient parent, not its owner), so
    // that the window manager never puts the window it blocks above it.
    Form6 = new SettingsDialog(*g_notices, *Form1->Data().SettingsLines, Form1->Data().SettingsPath, Form1);
    Form2 = new GameWindow(Form1->Data(), *g_notices, Form1);
    Form3 = new HelpWindow(Form6);
    StartupMark("other-windows");
}

} // namespace pivro
