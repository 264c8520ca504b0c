// Where the board goes: cell size, edges, font height, arrow and tiles, as numbers.
#include "windows/board/BoardGeometry.h"

#include <QtTest>

using namespace pivro;

// Feeds client sizes and board dimensions to ComputeBoardGeometry and compares the whole-pixel
// results: cell side, edges, font height, arrow rectangle and tile range. Nearest is checked by
// itself as well, because a tie rounded the other way changes the cell side by a pixel. Everything
// here is plain numbers, so the program runs without a GUI application.
class TestBoardGeometry : public QObject {
    Q_OBJECT
private slots:
    void nearestRoundsHalvesToEven_data();
    void nearestRoundsHalvesToEven();
    void geometryForClientSizes_data();
    void geometryForClientSizes();
    void arrowFollowsTheCurrentRow();
    void tilesAlwaysCoverTheClientArea_data();
    void tilesAlwaysCoverTheClientArea();
};

void TestBoardGeometry::nearestRoundsHalvesToEven_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    // Ties go to the even neighbour, below zero too. Adding a half and rounding down would instead
    // give 51 for 50.5 and -1 for -1.5.
    QTest::newRow("50.5") << 50.5 << 50;
    QTest::newRow("51.5") << 51.5 << 52;
    QTest::newRow("7.5") << 7.5 << 8;
    QTest::newRow("10") << 10.0 << 10;
    QTest::newRow("57.14") << 57.142857 << 57;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.6") << -2.6 << -3;
}

void TestBoardGeometry::nearestRoundsHalvesToEven() {
    QFETCH(double, x);
    QFETCH(int, n);
    QCOMPARE(Nearest(x), n);
}

void TestBoardGeometry::geometryForClientSizes_data() {
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("r");
    QTest::addColumn<QList<int>>("expected");  // c, L, R, T, B, fontHeight, g
    // Opposite edges lie a whole number of cells apart: here 571 - 229 = 6 x 57 and 472 - 73 = 7 x
    // 57. The rows below shrink one side at a time: a width of 424 or 432 makes the cell smaller
    // at this height, and a height of 521 does so at this width.
    QTest::newRow("800 x 600, 6 x 7") << 800 << 600 << 6 << 7 << QList<int>{57, 229, 571, 73, 472, 43, 4};
    QTest::newRow("424 x 600: 50.5 gives 50") << 424 << 600 << 6 << 7 << QList<int>{50, 62, 362, 98, 448, 36, 4};
    QTest::newRow("432 x 600: 51.5 gives 52") << 432 << 600 << 6 << 7 << QList<int>{52, 60, 372, 91, 455, 38, 4};
    QTest::newRow("800 x 521: half(-1) is 0") << 800 << 521 << 6 << 7 << QList<int>{46, 262, 538, 73, 395, 32, 3};
    QTest::newRow("815 x 637, 9 x 9") << 815 << 637 << 9 << 9 << QList<int>{49, 187, 628, 71, 512, 35, 4};
    QTest::newRow("1920 x 1080, 5 x 5") << 1920 << 1080 << 5 << 5 << QList<int>{176, 520, 1400, 73, 953, 162, 13};
}

void TestBoardGeometry::geometryForClientSizes() {
    QFETCH(int, W);
    QFETCH(int, H);
    QFETCH(int, n);
    QFETCH(int, r);
    QFETCH(QList<int>, expected);
    const BoardGeometry g = ComputeBoardGeometry(W, H, n, r, 0);
    QCOMPARE((QList<int>{g.cellSide, g.left, g.right, g.top, g.bottom, g.fontHeight, g.arrowInset}), expected);
}

void TestBoardGeometry::arrowFollowsTheCurrentRow() {
    BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    // The arrow fills the cell's width left of the board, 229 - 57 = 172 to 229, and keeps the
    // inset of 4 above and below: 73 + 4 = 77 and 73 + 57 - 4 = 126.
    QCOMPARE(g.arrow, (Rect{172, 77, 229, 126}));
    QCOMPARE(g.lastTileColumn, 10);
    QCOMPARE(g.lastTileRow, 8);
    g = ComputeBoardGeometry(800, 600, 6, 7, 2);
    QCOMPARE(g.arrow, (Rect{172, 77 + 2 * 57, 229, 126 + 2 * 57}));
    // After the last row, while the answer is shown, the arrow stands below the board.
    g = ComputeBoardGeometry(800, 600, 6, 7, 7);
    QCOMPARE(g.arrow, (Rect{g.left - g.cellSide, g.bottom + g.arrowInset, g.left, g.bottom + g.cellSide - g.arrowInset}));
}

void TestBoardGeometry::tilesAlwaysCoverTheClientArea_data() {
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("H");
    for (int w : {1, 79, 80, 119, 120, 121, 800, 815, 1920})
        for (int h : {1, 40, 41, 600, 637, 1080}) QTest::addRow("%d x %d", w, h) << w << h;
}

void TestBoardGeometry::tilesAlwaysCoverTheClientArea() {
    QFETCH(int, W);
    QFETCH(int, H);
    const BoardGeometry g = ComputeBoardGeometry(W, H, 6, 7, 0);
    // The last column is an index from 0, so one more tile than its value is laid; the same holds
    // for rows.
    QVERIFY((g.lastTileColumn + 1) * kTileWidth >= W);
    QVERIFY((g.lastTileRow + 1) * kTileHeight >= H);
}

QTEST_GUILESS_MAIN(TestBoardGeometry)
#include "tst_board_geometry.moc"
