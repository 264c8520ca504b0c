// The board picture, checked pixel by pixel at fixed sizes.
#include "platform/gui/Fonts.h"
#include "windows/board/BoardGeometry.h"
#include <QDir>
#include "windows/board/BoardPainter.h"
#include "support/GridRuns.h"

#include <QtTest>
#include <cmath>

using namespace pivro;
using namespace pivro::BoardColours;

namespace {

// Opaque magenta, put on an image before the board is drawn, so that a pixel the painter missed
// can be told from a painted one. The alpha byte is FF because pixel() on a Format_RGB32 image
// returns opaque colours.
constexpr QRgb kUnpainted = 0xFFFF00FF;

// The inputs of one drawing, which a test changes before calling Render. Each call paints a new
// image at scale 1, so two renders with one change between them can be compared pixel by pixel.
struct Board {
    QImage arrow{":/images/FLECHE"};
    QImage tile{":/images/FOND"};
    // Six columns and seven rows: the tests pass the same 6 and 7 to ComputeBoardGeometry to find
    // where things were drawn, so the two must change together.
    GameParameters params{6, 7, 10, 50};
    GameState state;

    QImage Render(QSize size, const QImage* arrowOverride = nullptr) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kUnpainted);
        PaintBoard(image, params, state, {arrowOverride ? *arrowOverride : arrow, tile});
        return image;
    }
};

// Called just before a test fails, to leave the picture in the temporary folder for a look; a
// later failure with the same name overwrites it.
void Save(const QImage& image, const char* name) {
    image.save(QDir(QDir::tempPath()).filePath(QString("pivro-%1.png").arg(name)));
}

// One change to what a kept picture is drawn from.
enum class Change { Nothing, Score, QuestionCount, Letter, Mark, ArrowRow, Columns, Rows, Size, Scale, LetterColour,
                    Background, Arrow, ArrowProportions };

} // namespace

// Lets a QVariant carry a Change, which addColumn and QFETCH need. It specialises a Qt template,
// so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Change)

class TestBoardPainter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tilesCoverTheWholeClientArea_data();
    void tilesCoverTheWholeClientArea();
    void gridLinesAndDoubleEdges();
    void redCellFillsUpToItsLines();
    void redCellIsNarrowerInTheLastColumnAndRow();
    void yellowDiscStaysInsideItsCell();
    void letterIsDrawnInsideItsCell();
    void arrowWhiteIsNotDrawn();
    void cellsOutsideTheBoardAreIgnored();
    void doubleScaleKeepsTheDesignPixels();
    void everyGridLineHasOneWidthAtAnyScale_data();
    void everyGridLineHasOneWidthAtAnyScale();
    void lettersAndDiscsAreDrawnAtTheScreensResolution();
    void tinyWindowsDrawWithoutFailing_data();
    void tinyWindowsDrawWithoutFailing();
    void keptPictureIsDrawnAgainOnlyWhenWhatItShowsChanges_data();
    void keptPictureIsDrawnAgainOnlyWhenWhatItShowsChanges();
    void keptPictureWithoutBitmapsIsWhite();
    void pictureWithoutMemoryIsNeverPaintedInto_data();
    void pictureWithoutMemoryIsNeverPaintedInto();
};

// Qt Test runs this slot before the other tests, so the font substitutions are in place before a
// letter is drawn. A picture that did not load would have size 0 x 0 and fail here rather than
// confuse the pixel checks.
void TestBoardPainter::initTestCase() {
    InstallFontSubstitutions();
    Board b;
    // The pictures as drawn for the board: the geometry assumes these sizes where the pictures
    // are not at hand.
    QCOMPARE(b.arrow.size(), QSize(kArrowPictureWidth, kArrowPictureHeight));
    QCOMPARE(b.tile.size(), QSize(kTileWidth, kTileHeight));
    QCOMPARE(b.arrow.pixel(0, 90), 0xFFFFFFFFu);  // the transparent colour: white
}

// None of the heights is a multiple of 80, the step at which the tile repeats, so the bottom row
// of tiles is cut by the image's edge; two of the widths cut the last column as well.
void TestBoardPainter::tilesCoverTheWholeClientArea_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("815 x 637") << QSize(815, 637);
    QTest::newRow("odd 333 x 777") << QSize(333, 777);
}

void TestBoardPainter::tilesCoverTheWholeClientArea() {
    QFETCH(QSize, size);
    Board b;
    const QImage image = b.Render(size);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (image.pixel(x, y) == kUnpainted) QFAIL(qPrintable(QString("unpainted pixel at %1,%2").arg(x).arg(y)));
    // Tiles are laid at their own size from the top-left corner.
    QCOMPARE(image.pixel(80 + 5, 80 + 5), b.tile.pixel(5, 5));
    // The third tile across. At 800 x 600 the arrow starts at x = 172 and the board at y = 73, so
    // the point 167,11 shows bare background.
    QCOMPARE(image.pixel(160 + 7, 11), b.tile.pixel(7, 11));
}

void TestBoardPainter::gridLinesAndDoubleEdges() {
    Board b;
    const QImage image = b.Render({800, 600});
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    for (int k = 0; k <= 6; ++k)
        for (int y = g.top; y < g.bottom; ++y) QCOMPARE(image.pixel(g.left + k * g.cellSide, y), kBlack);
    for (int k = 0; k <= 7; ++k)
        for (int x = g.left; x < g.right; ++x) QCOMPARE(image.pixel(x, g.top + k * g.cellSide), kBlack);
    // The outline's right and bottom edges sit one pixel inside the last lines.
    for (int y = g.top; y < g.bottom; ++y) QCOMPARE(image.pixel(g.right - 1, y), kBlack);
    for (int x = g.left; x < g.right; ++x) QCOMPARE(image.pixel(x, g.bottom - 1), kBlack);
    // An empty cell is sky blue inside (row 2 is empty at the start of a question).
    QCOMPARE(image.pixel(g.left + g.cellSide + 5, g.top + g.cellSide + 5), kSkyBlue);
}

void TestBoardPainter::redCellFillsUpToItsLines() {
    Board b;
    b.state.CellMarks[1][2] = CellMark::WellPlaced;  // column 2, row 3, holding a space
    const QImage image = b.Render({800, 600});
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    const int x0 = g.left + g.cellSide, y0 = g.top + 2 * g.cellSide;
    for (int y = y0 + 1; y <= y0 + g.cellSide - 1; ++y)
        for (int x = x0 + 1; x <= x0 + g.cellSide - 1; ++x) QCOMPARE(image.pixel(x, y), kRed);
    for (int k = 0; k <= g.cellSide; ++k) {
        QCOMPARE(image.pixel(x0 + k, y0), kBlack);
        QCOMPARE(image.pixel(x0, y0 + k), kBlack);
        QCOMPARE(image.pixel(x0 + g.cellSide, y0 + k), kBlack);
    }
    QCOMPARE(image.pixel(x0 + g.cellSide + 1, y0 + 5), kSkyBlue);  // the neighbour is untouched
}

void TestBoardPainter::redCellIsNarrowerInTheLastColumnAndRow() {
    Board b;
    b.state.CellMarks[5][6] = CellMark::WellPlaced;  // last column, last row
    const QImage image = b.Render({800, 600});
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    const int x0 = g.left + 5 * g.cellSide, y0 = g.top + 6 * g.cellSide;
    QCOMPARE(image.pixel(x0 + g.cellSide - 2, y0 + 5), kRed);
    QCOMPARE(image.pixel(x0 + g.cellSide - 1, y0 + 5), kBlack);
    QCOMPARE(image.pixel(x0 + 5, y0 + g.cellSide - 2), kRed);
    QCOMPARE(image.pixel(x0 + 5, y0 + g.cellSide - 1), kBlack);
}

void TestBoardPainter::yellowDiscStaysInsideItsCell() {
    Board b;
    b.state.CellMarks[2][0] = CellMark::Misplaced;
    const QImage image = b.Render({800, 600});
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    const int x0 = g.left + 2 * g.cellSide, y0 = g.top;
    QCOMPARE(image.pixel(x0 + g.cellSide / 2, y0 + g.cellSide / 2), kYellow);
    QCOMPARE(image.pixel(x0 + 1, y0 + g.cellSide / 2), kYellow);          // reaches the cell's inside edges
    QCOMPARE(image.pixel(x0 + g.cellSide - 2, y0 + g.cellSide / 2), kYellow);
    QCOMPARE(image.pixel(x0 + 1, y0 + 1), kSkyBlue);               // but not its corners
    QCOMPARE(image.pixel(x0 + g.cellSide - 2, y0 + g.cellSide - 2), kSkyBlue);
    QCOMPARE(image.pixel(x0, y0 + g.cellSide / 2), kBlack);               // the lines stay black
}

void TestBoardPainter::letterIsDrawnInsideItsCell() {
    Board b;
    b.state.CellLetters[3][1] = 'W';
    const QImage with = b.Render({800, 600});
    b.state.CellLetters[3][1] = ' ';
    const QImage without = b.Render({800, 600});
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    const QRect cell(g.left + 3 * g.cellSide + 1, g.top + g.cellSide + 1, g.cellSide - 1, g.cellSide - 1);
    int dark = 0;
    QRect glyph;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            if (!cell.contains(x, y)) {
                Save(with, "letter-actual");
                QFAIL(qPrintable(QString("letter pixel outside its cell at %1,%2").arg(x).arg(y)));
            }
            glyph |= QRect(x, y, 1, 1);
            if (qGray(with.pixel(x, y)) < 64) ++dark;
        }
    QVERIFY(dark > 30);
    // Centred: as much room on the left as on the right, within a couple of pixels.
    QVERIFY(qAbs((glyph.left() - cell.left()) - (cell.right() - glyph.right())) <= 3);
    QVERIFY(glyph.height() > (g.cellSide - 14) / 2);
}

void TestBoardPainter::arrowWhiteIsNotDrawn() {
    Board b;
    b.state.CurrentRow = 3;
    const QImage image = b.Render({800, 600});
    // An arrow that is white all over draws nothing, so this second render gives the background to
    // expect wherever the real arrow is transparent.
    QImage blankArrow(107, 91, QImage::Format_RGB32);
    blankArrow.fill(Qt::white);
    const QImage tilesOnly = b.Render({800, 600}, &blankArrow);
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 3);
    int drawn = 0, skipped = 0;
    const int dw = g.arrow.right - g.arrow.left, dh = g.arrow.bottom - g.arrow.top;
    for (int y = g.arrow.top; y < g.arrow.bottom; ++y)
        for (int x = g.arrow.left; x < g.arrow.right; ++x) {
            // Maps a pixel of the drawn arrow back to the picture by whole-number division. The
            // arrow is drawn 57 x 49 from 107 x 91, so offset 28,24 reads source pixel 52,44.
            // Forcing the alpha byte to FF makes the value comparable with that of an RGB32 image.
            const QRgb source = b.arrow.pixel((x - g.arrow.left) * 107 / dw, (y - g.arrow.top) * 91 / dh) | 0xFF000000;
            if (source == 0xFFFFFFFF) {
                QCOMPARE(image.pixel(x, y), tilesOnly.pixel(x, y));
                ++skipped;
            } else {
                QCOMPARE(image.pixel(x, y), source);
                ++drawn;
            }
        }
    // Without these lower limits the loop would pass even if only one of its two branches ever
    // ran.
    QVERIFY(drawn > 500);
    QVERIFY(skipped > 200);
    // Nothing of the arrow outside its rectangle.
    QCOMPARE(image.pixel(g.arrow.left - 1, g.arrow.top + 20), tilesOnly.pixel(g.arrow.left - 1, g.arrow.top + 20));
}

void TestBoardPainter::cellsOutsideTheBoardAreIgnored() {
    Board b;
    const QImage clean = b.Render({800, 600});
    b.state.CellMarks[6][0] = CellMark::WellPlaced;  // column 7 of a 6-column board
    b.state.CellMarks[0][7] = CellMark::Misplaced;   // row 8 of a 7-row board
    b.state.CellLetters[8][8] = 'X';
    QCOMPARE(b.Render({800, 600}), clean);
}

void TestBoardPainter::doubleScaleKeepsTheDesignPixels() {
    // On a screen of ratio 2 every device-independent pixel of the tiles, grid and red cells becomes a
    // 2 x 2 block; letters, discs and the arrow are drawn at full resolution instead.
    Board b;
    b.state.CellLetters[0][0] = ' ';
    b.state.CellMarks[2][3] = CellMark::WellPlaced;
    b.state.CellMarks[5][6] = CellMark::WellPlaced;
    const QImage single = b.Render({800, 600});
    QImage twice(1600, 1200, QImage::Format_RGB32);
    twice.fill(kUnpainted);
    PaintBoard(twice, b.params, b.state, {b.arrow, b.tile}, Qt::black, 2);
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    const QRect arrow(g.arrow.left, g.arrow.top, g.arrow.right - g.arrow.left, g.arrow.bottom - g.arrow.top);
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x) {
            if (arrow.contains(x / 2, y / 2)) continue;
            if (twice.pixel(x, y) != single.pixel(x / 2, y / 2)) {
                Save(twice, "scale2-actual");
                QFAIL(qPrintable(QString("device pixel %1,%2 differs").arg(x).arg(y)));
            }
        }
}

// The line's width is the ratio rounded, at least 1: 1.25 gives 1, 1.5 gives 2.
void TestBoardPainter::everyGridLineHasOneWidthAtAnyScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("line");
    QTest::newRow("1") << 1.0 << 1;
    QTest::newRow("1.25") << 1.25 << 1;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("1.75") << 1.75 << 2;
    QTest::newRow("2") << 2.0 << 2;
}

// At any ratio every cell has one size, BoardGeometry's cell times the ratio rounded, and every
// line one width; the board keeps its place, BoardGeometry's times the ratio.
void TestBoardPainter::everyGridLineHasOneWidthAtAnyScale() {
    QFETCH(double, scale);
    QFETCH(int, line);
    Board b;
    const QSize pixels(qRound(800 * scale), qRound(600 * scale));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(kUnpainted);
    PaintBoard(image, b.params, b.state, {b.arrow, b.tile}, Qt::black, scale);
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    const int c = qRound(g.cellSide * scale);
    // Through the middle of the third row and of the third column: empty cells.
    const auto across = GridRuns(image, {0, qRound((g.top + 2.5 * g.cellSide) * scale)}, {1, 0});
    QVERIFY2(IsGrid(across, 6, c, line), qPrintable("across a row: " + Describe(across)));
    const auto down = GridRuns(image, {qRound((g.left + 2.5 * g.cellSide) * scale), 0}, {0, 1});
    QVERIFY2(IsGrid(down, 7, c, line), qPrintable("down a column: " + Describe(down)));
    QVERIFY(std::abs(across.front().start + 3 * c - (g.left + g.right) / 2.0 * scale) <= 1);
    QVERIFY(std::abs(down.front().start + 3.5 * c - (g.top + g.bottom) / 2.0 * scale) <= 1);
}

// At a ratio of 1.5 a letter is half as tall again as at 1 and centred in its cell, and a
// disc fills its cell inside the lines: both drawn for the screen's pixels, not enlarged.
void TestBoardPainter::lettersAndDiscsAreDrawnAtTheScreensResolution() {
    const double scale = 1.5;
    Board b;
    b.state.CellMarks[2][0] = CellMark::Misplaced;
    const auto glyph = [&](double s) {
        const QSize pixels(qRound(800 * s), qRound(600 * s));
        QImage with(pixels, QImage::Format_RGB32), without(pixels, QImage::Format_RGB32);
        b.state.CellLetters[3][1] = 'W';
        PaintBoard(with, b.params, b.state, {b.arrow, b.tile}, Qt::black, s);
        b.state.CellLetters[3][1] = ' ';
        PaintBoard(without, b.params, b.state, {b.arrow, b.tile}, Qt::black, s);
        QRect box;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) box |= QRect(x, y, 1, 1);
        return std::pair{box, with};
    };
    const QRect single = glyph(1).first;
    const auto [box, image] = glyph(scale);
    const BoardGeometry g = ComputeBoardGeometry(800, 600, 6, 7, 0);
    const int c = qRound(g.cellSide * scale), w = 2;
    QVERIFY2(std::abs(box.height() - single.height() * scale) <= 2,
             qPrintable(QString("letter %1 px high, %2 at a ratio of 1").arg(box.height()).arg(single.height())));
    // The board's corner, from the lines across the first row, through the disc's middle.
    const int top = GridRuns(image, {qRound((g.left + 0.5 * g.cellSide) * scale), 0}, {0, 1}).front().start;
    const int middle = top + c / 2;
    const auto across = GridRuns(image, {0, middle}, {1, 0});
    QVERIFY(across.size() > 6);
    const int left = across.front().start;
    // Column 4, row 2: as much room left of the letter as right of it, within a few pixels.
    const int inside = left + 3 * c + w, insideRight = left + 4 * c - 1;
    QVERIFY2(std::abs((box.left() - inside) - (insideRight - box.right())) <= 3, "letter off its cell's middle");
    QVERIFY(box.top() > top + c && box.bottom() < top + 2 * c);
    // The disc of column 3, row 1, across its middle: yellow from its left line on, ending a
    // line's width before the next line (the disc leaves one pixel there).
    QCOMPARE(across[5].kind, GridRun::Other);
    QCOMPARE(across[5].length, c - 2 * w);
    QCOMPARE(across[6].kind, GridRun::Cell);
    QCOMPARE(across[6].length, w);
    for (int x = across[5].start; x < across[5].start + across[5].length; ++x) QCOMPARE(image.pixel(x, middle), kYellow);
}

void TestBoardPainter::tinyWindowsDrawWithoutFailing_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1 x 1") << QSize(1, 1);
    QTest::newRow("height under 200") << QSize(800, 150);
    QTest::newRow("c of 10") << QSize(100, 600);
    QTest::newRow("c of 15") << QSize(155, 600);
    QTest::newRow("very wide, short") << QSize(3000, 201);
}

void TestBoardPainter::tinyWindowsDrawWithoutFailing() {
    QFETCH(QSize, size);
    Board b;
    for (auto& col : b.state.CellMarks) col.fill(CellMark::WellPlaced);
    for (auto& col : b.state.CellLetters) col.fill('M');
    b.state.CellMarks[1][1] = CellMark::Misplaced;
    const QImage image = b.Render(size);
    QVERIFY(image.pixel(0, 0) != kUnpainted);
}

namespace {

struct PictureInputs {
    Board b;
    double scale = 1;
    QSize pixels{800, 600};
    QColor letters = Qt::black;

    // The client area of 800 × 600 at this screen scale.
    void AtScale(double ratio) {
        scale = ratio;
        pixels = QSize(static_cast<int>(std::lround(800 * ratio)), static_cast<int>(std::lround(600 * ratio)));
    }

    void Apply(Change change) {
        switch (change) {
        case Change::Nothing: break;
        case Change::Score: b.state.Score += 650; ++b.state.QuestionNumber; break;
        case Change::QuestionCount: b.params.QuestionCount = 3; b.params.Difficulty = 0; break;
        case Change::Letter: b.state.CellLetters[2][1] = 'Q'; break;
        case Change::Mark: b.state.CellMarks[1][0] = CellMark::Misplaced; break;
        case Change::ArrowRow: b.state.CurrentRow = 3; break;
        case Change::Columns: b.params.WordLength = 7; break;
        case Change::Rows: b.params.RowCount = 5; break;
        case Change::Size: pixels.rwidth() += 1; break;
        case Change::Scale: AtScale(scale == 2 ? 1.5 : 2); break;
        case Change::LetterColour: letters = QColor(0x20, 0x20, 0x20); break;
        case Change::Background: b.tile = b.tile.mirrored(true, false); break;
        case Change::Arrow: b.arrow = b.arrow.mirrored(true, false); break;
        case Change::ArrowProportions: b.arrow = b.arrow.scaled(107, 60); break;
        }
    }
    const QImage& Update(BoardPicture& picture) const {
        return picture.Update(b.params, b.state, {b.arrow, b.tile}, pixels, scale, letters);
    }
    QImage Fresh() const {
        QImage image(pixels, QImage::Format_RGB32);
        PaintBoard(image, b.params, b.state, {b.arrow, b.tile}, letters, scale);
        return image;
    }
};

} // namespace

// Each row gives the starting scale, the one change made after the first drawing, and whether that
// change must cause a second drawing.
void TestBoardPainter::keptPictureIsDrawnAgainOnlyWhenWhatItShowsChanges_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("nothing (a plain repaint)") << 1.0 << Change::Nothing << false;
    QTest::newRow("score and question number (not on the board)") << 1.0 << Change::Score << false;
    QTest::newRow("question count and difficulty") << 1.0 << Change::QuestionCount << false;
    QTest::newRow("a letter") << 1.0 << Change::Letter << true;
    QTest::newRow("a mark") << 1.0 << Change::Mark << true;
    QTest::newRow("the arrow's row") << 1.0 << Change::ArrowRow << true;
    QTest::newRow("columns") << 1.0 << Change::Columns << true;
    QTest::newRow("rows") << 1.0 << Change::Rows << true;
    QTest::newRow("client size") << 1.0 << Change::Size << true;
    QTest::newRow("screen scale") << 1.0 << Change::Scale << true;
    QTest::newRow("letter colour") << 1.0 << Change::LetterColour << true;
    QTest::newRow("background tile") << 1.0 << Change::Background << true;
    QTest::newRow("arrow bitmap") << 1.0 << Change::Arrow << true;
    QTest::newRow("arrow of other proportions") << 1.0 << Change::ArrowProportions << true;
    // The picture drawn again into itself on a scaled screen: the scale it was shown at last
    // must not scale what is drawn next.
    QTest::newRow("nothing, at 1.25") << 1.25 << Change::Nothing << false;
    QTest::newRow("a letter, at 1.25") << 1.25 << Change::Letter << true;
    QTest::newRow("a mark, at 1.5") << 1.5 << Change::Mark << true;
    QTest::newRow("the arrow's row, at 1.5") << 1.5 << Change::ArrowRow << true;
    QTest::newRow("a letter, at 2") << 2.0 << Change::Letter << true;
    QTest::newRow("screen scale, from 1.25") << 1.25 << Change::Scale << true;
}

void TestBoardPainter::keptPictureIsDrawnAgainOnlyWhenWhatItShowsChanges() {
    QFETCH(double, scale);
    QFETCH(Change, change);
    QFETCH(bool, drawn);
    PictureInputs in;
    in.AtScale(scale);
    in.b.state.CellMarks[0][0] = CellMark::WellPlaced;
    in.b.state.CellLetters[0][0] = 'T';
    BoardPicture picture;
    in.Update(picture);
    QCOMPARE(picture.Renders(), 1);
    in.Apply(change);
    const QImage& kept = in.Update(picture);
    QCOMPARE(picture.Renders(), drawn ? 2 : 1);
    QCOMPARE(kept.size(), in.pixels);
    QCOMPARE(kept.devicePixelRatio(), in.scale);
    if (kept != in.Fresh()) {
        Save(kept, "kept-actual");
        QFAIL("the kept picture differs from a fresh drawing of the same inputs");
    }
    in.Update(picture);
    QCOMPARE(picture.Renders(), drawn ? 2 : 1);
}

void TestBoardPainter::keptPictureWithoutBitmapsIsWhite() {
    // A null image stands for a bitmap that is not there; the background must then be white up to
    // the last pixel, 299,199.
    const QImage none;
    Board b;
    BoardPicture picture;
    const QImage& image = picture.Update(b.params, b.state, {none, none}, {300, 200}, 1, Qt::black);
    QCOMPARE(image.size(), QSize(300, 200));
    QCOMPARE(image.pixel(0, 0), 0xFFFFFFFFu);
    QCOMPARE(image.pixel(299, 199), 0xFFFFFFFFu);
    picture.Update(b.params, b.state, {b.arrow, b.tile}, {300, 200}, 1, Qt::black);
    // Gaining bitmaps counts as a change although size, state and scale are the same, so the white
    // picture must not be kept.
    QCOMPARE(picture.Renders(), 2);
    QCOMPARE(picture.Image().pixel(0, 0), b.tile.pixel(0, 0));
}

void TestBoardPainter::pictureWithoutMemoryIsNeverPaintedInto_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("whole ratio") << 1.0;
    QTest::newRow("other ratio") << 1.5;
}

void TestBoardPainter::pictureWithoutMemoryIsNeverPaintedInto() {
    // A picture whose memory could not be had is a null image: nothing paints into it (no
    // painter opened on it, not a pixel written), and the kept picture stays null and counts
    // no drawing, then draws once its size can be had again. The wide size is one the image
    // refuses outright, as it refuses one past the memory it can get.
    QFETCH(double, scale);
    QTest::failOnWarning(QRegularExpression(".*"));
    PictureInputs in;
    in.AtScale(scale);
    QImage none;
    PaintBoard(none, in.b.params, in.b.state, {in.b.arrow, in.b.tile}, Qt::black, scale);
    QVERIFY(none.isNull());
    BoardPicture picture;
    const QSize wanted = in.pixels;
    in.pixels = QSize(1 << 28, 4);
    QVERIFY(in.Update(picture).isNull());
    QCOMPARE(picture.Renders(), 0);
    QVERIFY(in.Update(picture).isNull());  // tried again, and still none
    QCOMPARE(picture.Renders(), 0);
    in.pixels = wanted;
    QVERIFY(in.Update(picture) == in.Fresh());
    QCOMPARE(picture.Renders(), 1);
}

// Starts the tests with a GUI application object, which Qt needs before text can be drawn.
QTEST_MAIN(TestBoardPainter)
#include "tst_board_painter.moc"
