// Where a window goes on the screen: its frame centred in the available area, kept inside it
// when it is too large, and a resizable window's client area cut down to fit.
#include "platform/gui/Placement.h"

#include <QtTest>

using namespace pivro;

// Feeds sizes and areas to PlaceFrame and FitClient and compares the results with figures worked
// out by hand. PlaceFrame deals in whole frames, decorations included, whereas FitClient takes and
// returns the client size and is given the frame's margins separately. The last test passes
// FitClient a share of the area as well, and besides the exact size it checks that the resulting
// frame respects both the area and that share.
class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void frameIsPlacedInsideTheArea_data();
    void frameIsPlacedInsideTheArea();
    void clientIsCutDownToFit_data();
    void clientIsCutDownToFit();
    void cutDownClientIsNotTakenForMaximised_data();
    void cutDownClientIsNotTakenForMaximised();
};

void TestPlacement::frameIsPlacedInsideTheArea_data() {
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed");
    // The spare space is halved and rounded down: (1280 - 445) / 2 gives 417 and (1024 - 415) / 2
    // gives 304.
    QTest::newRow("fits: in the middle") << QSize(445, 415) << QRect(0, 0, 1280, 1024) << QRect(417, 304, 445, 415);
    // Each axis is settled alone: the height has no spare space and starts at 0, while the width
    // still gets (1024 - 817) / 2 = 103.
    QTest::newRow("too tall: from the top edge, centred across")
        << QSize(817, 662) << QRect(0, 0, 1024, 600) << QRect(103, 0, 817, 662);
    QTest::newRow("too wide: from the left edge, centred down")
        << QSize(1100, 400) << QRect(0, 0, 1024, 600) << QRect(0, 100, 1100, 400);
    QTest::newRow("too large both ways: the top-left corner")
        << QSize(1224, 981) << QRect(0, 0, 910, 512) << QRect(0, 0, 1224, 981);
    // Offsets count from the area's own corner, so a frame too tall for it starts at y = 32, not
    // at 0.
    QTest::newRow("panel at the top: below it") << QSize(817, 662) << QRect(0, 32, 1024, 568) << QRect(103, 32, 817, 662);
    QTest::newRow("panel at the left: right of it") << QSize(1100, 400) << QRect(48, 0, 976, 600) << QRect(48, 100, 1100, 400);
    QTest::newRow("exactly the area") << QSize(1024, 568) << QRect(0, 32, 1024, 568) << QRect(0, 32, 1024, 568);
}

void TestPlacement::frameIsPlacedInsideTheArea() {
    QFETCH(QSize, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceFrame(frame, area), placed);
}

void TestPlacement::clientIsCutDownToFit_data() {
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("fitted");
    // Margins go left, top, right, bottom, so this frame adds 2 to the width and 25 to the height:
    // a client of 815 x 637 needs 817 x 662.
    const QMargins openbox(1, 21, 1, 4);
    QTest::newRow("fits: unchanged") << QSize(815, 637) << openbox << QRect(0, 0, 1280, 1024) << QSize(815, 637);
    QTest::newRow("fits exactly: unchanged") << QSize(815, 637) << openbox << QRect(0, 0, 817, 662) << QSize(815, 637);
    QTest::newRow("too tall: the area's height") << QSize(815, 637) << openbox << QRect(0, 0, 1024, 600) << QSize(815, 575);
    // Both axes lose the frame's share: 700 - 2 = 698 and 500 - 25 = 475.
    QTest::newRow("too tall and too wide") << QSize(815, 637) << openbox << QRect(0, 0, 700, 500) << QSize(698, 475);
    QTest::newRow("below a panel") << QSize(815, 637) << openbox << QRect(0, 32, 1092, 582) << QSize(815, 557);
}

void TestPlacement::clientIsCutDownToFit() {
    QFETCH(QSize, wanted);
    QFETCH(QMargins, frame);
    QFETCH(QRect, area);
    QFETCH(QSize, fitted);
    QCOMPARE(FitClient(wanted, frame, area), fitted);
}

// Under mutter, which maximises a window that maps over more than four fifths of the work
// area, a cut-down game window keeps its height and is narrowed under that share.
void TestPlacement::cutDownClientIsNotTakenForMaximised_data() {
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("fits: unchanged") << QSize(815, 637) << QRect(0, 0, 1920, 1080) << QSize(815, 637);
    // The height becomes 640 - 37 = 603. The frame of 815 x 640 covers 521600, below 0.8 x 1200 x
    // 640 = 614400, so the width is left alone.
    QTest::newRow("cut down, under the share: as the area allows")
        << QSize(815, 637) << QRect(0, 32, 1200, 640) << QSize(815, 603);
    // GNOME at scale 2 on 1920 x 1080 pixels, in the toolkit's pixels.
    QTest::newRow("cut down over the share: as tall, narrower") << QSize(815, 637) << QRect(0, 32, 960, 508) << QSize(767, 471);
    QTest::newRow("too wide and too tall") << QSize(815, 637) << QRect(0, 0, 700, 500) << QSize(559, 463);
}

void TestPlacement::cutDownClientIsNotTakenForMaximised() {
    QFETCH(QSize, wanted);
    QFETCH(QRect, area);
    QFETCH(QSize, fitted);
    const QMargins mutter(0, 37, 0, 0);  // mutter's title bar
    // The fourth argument is the share; clientIsCutDownToFit leaves it out, and there a cut-down
    // frame may fill the whole area.
    const QSize got = FitClient(wanted, mutter, area, 0.8);
    QCOMPARE(got, fitted);
    const QSize frame = got.grownBy(mutter);
    QVERIFY(frame.width() <= area.width() && frame.height() <= area.height());
    // The share applies to the frame, title bar included, not to the client: 767 x 508 = 389636
    // against a limit of 390144 in the narrowed row.
    QVERIFY(double(frame.width()) * frame.height() <= 0.8 * area.width() * area.height());
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
