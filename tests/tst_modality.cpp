// A window that a modal one blocks never closes on a close request, whoever sends it (the
// toolkit's own check knows the window blocked only on some platforms; a Wayland compositor's
// request reaches the window as the toolkit's own close): the modal window comes forward
// instead. A blocked window that the window system activates hands the activation back.
#include "game/headless/RecordingNotices.h"
#include "platform/gui/DialogNotices.h"
#include "platform/gui/Modality.h"
#include "platform/Streams.h"
#include "support/Eventually.h"
#include "support/ModalDriver.h"
#include "windows/GameWindow.h"
#include "windows/HelpWindow.h"
#include "windows/MainWindow.h"
#include "windows/SettingsDialog.h"

#include <QPointer>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace pivro;

namespace {

struct Program {
    RecordingNotices notices;
    QtResourceLookup words{":/words/"};
    MainWindow main{words, notices};
    std::unique_ptr<NoticeDialog> notice;
    Program() { main.MakeOtherWindows(); }
};

// The window the row blocks, shown, and the modal window over it, not yet open.
struct Pair {
    QWidget* blocked;
    QDialog* modal;
};

// One of the windows the main window made, found as the window system lists them.
QDialog* Made(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return qobject_cast<QDialog*>(w);
    return nullptr;
}

Pair Choose(Program& p, const QString& which) {
    if (which == "main/settings") return {&p.main, Made("SettingsDialog")};
    if (which == "main/game") return {&p.main, Made("GameWindow")};
    if (which == "settings/help") return {Made("SettingsDialog"), Made("HelpWindow")};
    p.notice = std::make_unique<NoticeDialog>(Notice{NoticeKind::Error, "Erreur", "Erreur !", NoticeSound::None});
    return {Made("GameWindow"), p.notice.get()};
}

// Shows the row's blocked window, opens the modal window over it and runs body once it is
// modal; returns once the modal window has closed. Fails the test if body never ran.
template <typename Body>
void WhileModal(Program& p, const Pair& pair, Body body) {
    p.main.show();
    pair.blocked->show();
    QVERIFY(QTest::qWaitForWindowExposed(pair.blocked));
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        seen = true;
        body(modal);
    });
    pair.modal->exec();
    QVERIFY(seen);
}

void AddPairRows() {
    QTest::addColumn<QString>("which");
    QTest::newRow("main window under the settings dialog") << "main/settings";
    QTest::newRow("main window under the game window") << "main/game";
    QTest::newRow("settings dialog under the help window") << "settings/help";
    QTest::newRow("game window under a notice") << "game/notice";
}

} // namespace

class TestModality : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { KeepModalWindowsInFront(); }
    void closeOfBlockedWindowRefused_data() { AddPairRows(); }
    void closeOfBlockedWindowRefused();
    void activatedBlockedWindowHandsActivationBack_data() { AddPairRows(); }
    void activatedBlockedWindowHandsActivationBack();
};

void TestModality::closeOfBlockedWindowRefused() {
    QFETCH(QString, which);
    Program p;
    const Pair pair = Choose(p, which);
    WhileModal(p, pair, [&](QWidget* modal) {
        QCOMPARE(modal, pair.modal);
        QVERIFY(BlockedByModal(pair.blocked));
        QVERIFY(!BlockedByModal(modal));
        pair.blocked->activateWindow();
        // As the compositor's close request comes on Wayland, and as a program's own.
        QVERIFY(!pair.blocked->windowHandle()->close());
        QVERIFY(!pair.blocked->close());
        QVERIFY(pair.blocked->isVisible());
        QVERIFY(p.main.isVisible());
        QVERIFY(modal->isVisible());
        EVENTUALLY_COMPARE(QApplication::activeWindow(), modal);  // brought forward
        // The modal window's own close box closes it.
        QVERIFY(modal->windowHandle()->close());
    });
    if (QTest::currentTestFailed()) return;
    QVERIFY(!pair.modal->isVisible());
    // Unblocked, the window closes as before.
    QVERIFY(!BlockedByModal(pair.blocked));
    QVERIFY(pair.blocked->windowHandle()->close());
    QVERIFY(!pair.blocked->isVisible());
}

void TestModality::activatedBlockedWindowHandsActivationBack() {
    QFETCH(QString, which);
    Program p;
    const Pair pair = Choose(p, which);
    WhileModal(p, pair, [&](QWidget* modal) {
        EVENTUALLY_COMPARE(QApplication::activeWindow(), modal);
        pair.blocked->activateWindow();  // as a click on it on Wayland
        EVENTUALLY_COMPARE(QApplication::activeWindow(), modal);
        // Minimised by the desktop, the modal window comes back with the next activation of
        // the window it blocks.
        modal->setWindowState(modal->windowState() | Qt::WindowMinimized);
        EVENTUALLY_VERIFY(modal->windowState() & Qt::WindowMinimized);
        pair.blocked->activateWindow();
        EVENTUALLY_VERIFY(!(modal->windowState() & Qt::WindowMinimized));
        EVENTUALLY_COMPARE(QApplication::activeWindow(), modal);
        static_cast<QDialog*>(modal)->accept();
    });
    if (QTest::currentTestFailed()) return;
    // With no modal window open, an activation stays where the window system puts it.
    pair.blocked->activateWindow();
    EVENTUALLY_COMPARE(QApplication::activeWindow(), pair.blocked);
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), pair.blocked);
}

QTEST_MAIN(TestModality)
#include "tst_modality.moc"
