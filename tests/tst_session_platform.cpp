// The window system chosen when the player names none: X11 (Xwayland) on GNOME on Wayland,
// where the toolkit's Wayland windows can be neither placed nor framed as designed; the
// toolkit's own choice everywhere else, and whatever the player names.
#include "platform/gui/Display.h"

#include <QtTest>

using namespace pivro;

// Feeds SessionPlatform one table row at a time, passing the circumstances as plain arguments, and
// compares the platform name it returns; a null byte array stands for a null pointer both ways.
class TestSessionPlatform : public QObject {
    Q_OBJECT
private slots:
    void chosen_data();
    void chosen();
};

// The first row meets every condition for "xcb"; from the fourth row on, each changes one input of
// that row and expects no name.
void TestSessionPlatform::chosen_data() {
    QTest::addColumn<bool>("named");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("desktops");
    QTest::addColumn<bool>("x11");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("GNOME on Wayland") << false << QByteArray("wayland") << QByteArray("GNOME") << true << QByteArray("xcb");
    // The desktops form a colon-separated list, and GNOME counts in second place too.
    QTest::newRow("Ubuntu's GNOME") << false << QByteArray("wayland") << QByteArray("ubuntu:GNOME") << true << QByteArray("xcb");
    QTest::newRow("GNOME Classic") << false << QByteArray("wayland") << QByteArray("GNOME-Classic:GNOME") << true << QByteArray("xcb");
    QTest::newRow("platform named by the player") << true << QByteArray("wayland") << QByteArray("GNOME") << true << QByteArray();
    QTest::newRow("no X server") << false << QByteArray("wayland") << QByteArray("GNOME") << false << QByteArray();
    QTest::newRow("GNOME on X11") << false << QByteArray("x11") << QByteArray("GNOME") << true << QByteArray();
    QTest::newRow("Plasma on Wayland") << false << QByteArray("wayland") << QByteArray("KDE") << true << QByteArray();
    // A plain substring search would find GNOME here and wrongly give "xcb".
    QTest::newRow("a name holding GNOME") << false << QByteArray("wayland") << QByteArray("NotGNOME") << true << QByteArray();
    QTest::newRow("no desktop named") << false << QByteArray("wayland") << QByteArray() << true << QByteArray();
    QTest::newRow("no session type") << false << QByteArray() << QByteArray("GNOME") << true << QByteArray();
}

void TestSessionPlatform::chosen() {
    QFETCH(bool, named);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, desktops);
    QFETCH(bool, x11);
    QFETCH(QByteArray, expected);
    // constData() of a null QByteArray points to an empty string, so null is passed on explicitly.
    const char* got = SessionPlatform(named, session.isNull() ? nullptr : session.constData(),
                                      desktops.isNull() ? nullptr : desktops.constData(), x11);
    // A null result makes a null QByteArray, which equals the empty expectation.
    QCOMPARE(QByteArray(got), expected);
}

// Runs on QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(TestSessionPlatform)
#include "tst_session_platform.moc"
