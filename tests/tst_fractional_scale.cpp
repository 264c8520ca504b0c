// The game window on a screen of fractional device pixel ratio (QT_SCALE_FACTOR, given by the
// test's registration): the board is shown at the screen's resolution, every grid line as
// wide as the others, pixel for pixel as the board picture was drawn, before and after a
// proposal.
#include "game/headless/RecordingNotices.h"
#include "platform/gui/Fonts.h"
#include "support/GridRuns.h"
#include "support/OwnPaint.h"
#include "support/TestLists.h"
#include "support/TestSession.h"
#include "windows/board/BoardGeometry.h"
#include "windows/board/BoardPainter.h"
#include "windows/MainWindow.h"
#include "windows/GameWindow.h"

#include <QLineEdit>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace pivro;

class TestFractionalScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallFontSubstitutions(); }
    void boardIsShownAtTheScreensResolution();
};

void TestFractionalScale::boardIsShownAtTheScreensResolution() {
    const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    QVERIFY2(ratio > 1 && ratio != std::floor(ratio), "run with a fractional QT_SCALE_FACTOR");
    TestSession test({6, 7, 3, 0}, MakeLists(6, {"BALLON", "TABLES"}, {"TABLES"}));
    GameWindow game(test.session);
    game.StartGame();
    QCOMPARE(game.devicePixelRatioF(), ratio);

    // What the window gives the window system, in device pixels.
    const QImage shown = game.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize pixels(qRound(815 * ratio), qRound(637 * ratio));
    QCOMPARE(shown.size(), pixels);
    const QImage board = OwnPaint(game);
    QCOMPARE(PaintedSize(board), pixels);

    const BoardGeometry g = ComputeBoardGeometry(815, 637, 6, 7, 0);
    const int c = qRound(g.cellSide * ratio), w = std::max(1, qRound(ratio));
    // Through the middle of the third row and of the third column: empty cells.
    const auto across = GridRuns(shown, {0, qRound((g.top + 2.5 * g.cellSide) * ratio)}, {1, 0});
    QVERIFY2(IsGrid(across, 6, c, w), qPrintable("across a row: " + Describe(across)));
    const auto down = GridRuns(shown, {qRound((g.left + 2.5 * g.cellSide) * ratio), 0}, {0, 1});
    QVERIFY2(IsGrid(down, 7, c, w), qPrintable("down a column: " + Describe(down)));

    // Between the labels and the proposal row nothing covers the board: shown as drawn.
    const QRect band(0, qRound(g.top * ratio), pixels.width(), qRound((g.bottom - g.top) * ratio));
    QVERIFY(shown.copy(band) == board.copy(band));

    // A proposal: the kept picture is drawn again, letters, marks and tiles where a fresh
    // drawing of the same state puts them, and shown as drawn.
    Child<QLineEdit>(game, "ProposalField")->setText("BALLON");
    QTest::keyClick(Child<QLineEdit>(game, "ProposalField"), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(game.State().CurrentRow, 1);
    QImage fresh(pixels, QImage::Format_RGB32);
    PaintBoard(fresh, game.Parameters(), game.State(), {QImage(":/images/FLECHE"), QImage(":/images/FOND").convertToFormat(QImage::Format_RGB32)},
               game.palette().color(QPalette::WindowText), ratio);
    const QImage afterProposal = game.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (afterProposal.copy(band) != fresh.copy(band)) {
        afterProposal.save(QDir(QDir::tempPath()).filePath("pivro-scaled-after-proposal.png"));
        QFAIL("after a proposal, the board shown differs from a fresh drawing of the same state");
    }
}

QTEST_MAIN(TestFractionalScale)
#include "tst_fractional_scale.moc"
