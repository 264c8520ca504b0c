// The drawing primitives, pixel by pixel on small images.
#include "windows/board/Raster.h"

#include <QtTest>

using namespace pivro;

namespace {
// Each value carries alpha 0xFF because pixel() on a Format_RGB32 image reports every pixel as
// opaque; without it no case in Picture would match.
constexpr QRgb W = 0xFFFFFFFF, K = 0xFF000000, R = 0xFFFF0000, Y = 0xFFFFFF00, B = 0xFF0000FF;

// The fill is needed: a new QImage holds undefined pixels until something is written to it.
QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(W);
    return image;
}

// The image as rows of letters: '.' white, 'K' black, 'R' red, 'Y' yellow, 'B' blue.
QStringList Picture(const QImage& image) {
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            switch (image.pixel(x, y)) {
            case W: row += '.'; break;
            case K: row += 'K'; break;
            case R: row += 'R'; break;
            case Y: row += 'Y'; break;
            case B: row += 'B'; break;
            // A colour outside the five shows as '?', so a blended or wrong pixel fails the
            // comparison at its exact place.
            default: row += '?';
            }
        }
        rows << row;
    }
    return rows;
}
} // namespace

class TestRaster : public QObject {
    Q_OBJECT
private slots:
    void rectangleCoversLeftToRightMinusOne();
    void ellipseFitsInsideItsRectangle();
    void floodFillStopsAtTheBorderColour();
    void floodFillCrossesItsOwnColour();
    void floodFillFromABorderPixelDoesNothing();
    void stretchSkipsTheTransparentColour();
    void primitivesClipToTheImage();
};

void TestRaster::rectangleCoversLeftToRightMinusOne() {
    QImage image = Blank(7, 6);
    RasterRectangle(image, 1, 1, 6, 5, B);
    RasterRectangle(image, 3, 2, 3, 4, K);  // no width: nothing
    RasterRectangle(image, 2, 3, 5, 2, K);  // bottom above top: nothing
    QCOMPARE(Picture(image), (QStringList{".......", ".BBBBB.", ".BBBBB.", ".BBBBB.", ".BBBBB.", "......."}));
}

void TestRaster::ellipseFitsInsideItsRectangle() {
    QImage image = Blank(12, 12);
    RasterEllipse(image, 2, 2, 10, 10, Y);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if (x < 2 || x >= 10 || y < 2 || y >= 10) QCOMPARE(image.pixel(x, y), W);
    QCOMPARE(image.pixel(6, 6), Y);
    QCOMPARE(image.pixel(2, 5), Y);   // touches each side in the middle
    QCOMPARE(image.pixel(9, 6), Y);
    QCOMPARE(image.pixel(5, 2), Y);
    QCOMPARE(image.pixel(6, 9), Y);
    QCOMPARE(image.pixel(2, 2), W);   // corners stay out
    QCOMPARE(image.pixel(9, 9), W);
    // Symmetric about the rectangle's centre.
    for (int y = 2; y < 10; ++y)
        for (int x = 2; x < 10; ++x) QCOMPARE(image.pixel(x, y), image.pixel(11 - x, 11 - y));
    // Filled whole: each row one run.
    for (int y = 2; y < 10; ++y) {
        const QString row = Picture(image)[y];
        QCOMPARE(row.count('Y'), row.lastIndexOf('Y') - row.indexOf('Y') + 1);
    }
}

void TestRaster::floodFillStopsAtTheBorderColour() {
    QImage image = Blank(7, 5);
    RasterRectangle(image, 0, 0, 7, 5, K);
    RasterRectangle(image, 1, 1, 6, 4, W);     // a black outline
    RasterRectangle(image, 3, 0, 4, 5, K);  // a wall down the middle
    image.setPixel(1, 2, B);  // another colour inside is filled over
    RasterFloodFill(image, 2, 2, K, R);
    QCOMPARE(Picture(image), (QStringList{"KKKKKKK", "KRRK..K", "KRRK..K", "KRRK..K", "KKKKKKK"}));
}

void TestRaster::floodFillCrossesItsOwnColour() {
    // A red band splits the area: the fill goes on past it to every reachable pixel.
    QImage image = Blank(6, 3);
    RasterRectangle(image, 0, 1, 6, 2, R);
    RasterFloodFill(image, 0, 0, K, R);
    QCOMPARE(Picture(image), (QStringList{"RRRRRR", "RRRRRR", "RRRRRR"}));
}

void TestRaster::floodFillFromABorderPixelDoesNothing() {
    QImage image = Blank(3, 3);
    image.setPixel(1, 1, K);
    RasterFloodFill(image, 1, 1, K, R);
    RasterFloodFill(image, -1, 5, K, R);
    QCOMPARE(Picture(image), (QStringList{"...", ".K.", "..."}));
}

void TestRaster::stretchSkipsTheTransparentColour() {
    QImage source = Blank(2, 2);
    source.setPixel(0, 0, R);
    source.setPixel(1, 1, B);
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Y);
    // Each source pixel becomes a 2 by 2 block. The two white ones are skipped, so the yellow
    // ground shows there.
    RasterStretchTransparent(image, source, 0, 0, 4, 4, W);
    QCOMPARE(Picture(image), (QStringList{"RRYY", "RRYY", "YYBB", "YYBB"}));
}

void TestRaster::primitivesClipToTheImage() {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Y);
    RasterStretchTransparent(image, Blank(3, 3), -10, -10, 30, 30, 0xFF123456);
    RasterRectangle(image, -5, -5, 2, 2, K);
    RasterRectangle(image, -3, 3, 10, 4, R);
    RasterEllipse(image, 2, 2, 20, 20, Y);  // mostly beyond the image
    RasterFloodFill(image, 3, 0, K, B);
    QCOMPARE(Picture(image), (QStringList{"KKBB", "KKBB", "BBBB", "BBBB"}));
}

// QImage works without a window system, so a core application is enough here.
QTEST_GUILESS_MAIN(TestRaster)
#include "tst_raster.moc"
