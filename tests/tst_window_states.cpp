// What the window system may do with the program's windows: the fixed-size windows offer no
// maximise box (help and notices no minimise box either) and come back to their size when
// maximised all the same; a notice is tied to the modal window it blocks.
#include "game/headless/RecordingNotices.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "platform/gui/DialogNotices.h"
#include "support/Eventually.h"
#include "support/ModalDriver.h"
#include "support/TestSession.h"
#include "windows/MainWindow.h"
#include "windows/HelpWindow.h"
#include "windows/SettingsDialog.h"

#include <QWindow>
#include <QtTest>
#include <memory>

using namespace pivro;

namespace {

// With no title-bar flag of its own, an ordinary window gets every box.
bool Offers(const QWidget& w, Qt::WindowType box) {
    const Qt::WindowFlags flags = w.windowFlags();
    return flags.testFlag(box) || (w.windowType() == Qt::Window && !flags.testFlag(Qt::CustomizeWindowHint));
}

struct Windows {
    RecordingNotices notices;
    QtResourceLookup words{":/words/"};
    TestSession session;
    std::unique_ptr<QWidget> window;
};

void Make(Windows& w, const QString& which) {
    if (which == "main") w.window = std::make_unique<MainWindow>(w.words, w.notices);
    else if (which == "settings") w.window = std::make_unique<SettingsDialog>(w.session.session);
    else if (which == "help") w.window = std::make_unique<HelpWindow>();
    else w.window = std::make_unique<NoticeDialog>(Notice{NoticeKind::Error, "Erreur", "Erreur !\nTexte", NoticeSound::Error});
}

void AddWindowRows() {
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("minimise");
    QTest::newRow("main window") << "main" << true;
    QTest::newRow("settings dialog") << "settings" << true;
    QTest::newRow("help window") << "help" << false;
    QTest::newRow("notice") << "notice" << false;
}

} // namespace

class TestWindowStates : public QObject {
    Q_OBJECT
private slots:
    void fixedWindowsOfferNoMaximise_data() { AddWindowRows(); }
    void fixedWindowsOfferNoMaximise();
    void maximisedFixedWindowComesBackToItsSize_data() { AddWindowRows(); }
    void maximisedFixedWindowComesBackToItsSize();
    void noticeIsTiedToTheModalWindowNotTheActiveOne();
};

void TestWindowStates::fixedWindowsOfferNoMaximise() {
    QFETCH(QString, which);
    QFETCH(bool, minimise);
    Windows w;
    Make(w, which);
    QVERIFY(!Offers(*w.window, Qt::WindowMaximizeButtonHint));
    QCOMPARE(Offers(*w.window, Qt::WindowMinimizeButtonHint), minimise);
    QVERIFY(Offers(*w.window, Qt::WindowCloseButtonHint));
}

// As a title bar that offers a maximise box whatever the flags does it (the toolkit's own on
// Wayland): straight on the native window.
void TestWindowStates::maximisedFixedWindowComesBackToItsSize() {
    QFETCH(QString, which);
    Windows w;
    Make(w, which);
    QWidget& window = *w.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize own = window.size();
    QCOMPARE(window.minimumSize(), own);
    for (int time = 1; time <= 2; ++time) {
        QSignalSpy states(window.windowHandle(), &QWindow::windowStateChanged);
        window.windowHandle()->setWindowStates(Qt::WindowMaximized);
        // Maximised, then back.
        EVENTUALLY_VERIFY(states.count() >= 2 && states.last().at(0).value<Qt::WindowState>() == Qt::WindowNoState);
        QVERIFY(states.first().at(0).value<Qt::WindowState>() == Qt::WindowMaximized);
        EVENTUALLY_COMPARE(window.size(), own);
        EVENTUALLY_COMPARE(window.windowHandle()->maximumSize(), own);  // its limits are its own again
        QCOMPARE(window.windowHandle()->minimumSize(), own);
        QTest::qWait(100);
        QVERIFY(!(window.windowState() & Qt::WindowMaximized));
        QCOMPARE(window.size(), own);
    }
}

// The window manager may give the activation to the window a modal one blocks (a click on it
// on Wayland): the notice is still tied to the modal window, which it blocks in turn.
void TestWindowStates::noticeIsTiedToTheModalWindowNotTheActiveOne() {
    QWidget main;
    main.resize(200, 100);
    main.show();
    QDialog game(&main);
    game.resize(300, 200);
    DialogNotices notices;
    QPointer<QWidget> owner, transientFor;
    bool seen = false;
    WhenModal([&](QWidget* modal) {
        QCOMPARE(modal, &game);
        main.activateWindow();
        // Waited for as the application sees it: the main window's QWindow counts as active
        // already, since the modal window, its transient, is.
        EVENTUALLY_COMPARE(QApplication::activeWindow(), &main);
        WhenModal([&](QWidget* notice) {
            seen = true;
            owner = notice->parentWidget();
            transientFor = notice->windowHandle() && notice->windowHandle()->transientParent()
                               ? QWidget::find(notice->windowHandle()->transientParent()->winId())
                               : nullptr;
            notice->close();
        }, &game);
        notices.ShowInfo("Gagné !", Beep::Without);
        game.accept();
    });
    game.exec();
    QVERIFY(seen);
    QCOMPARE(owner.data(), &game);
    QCOMPARE(transientFor.data(), &game);
}

QTEST_MAIN(TestWindowStates)
#include "tst_window_states.moc"
