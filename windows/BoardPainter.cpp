/*
 * Draws the board in layers, each over the one before: tiles, grid, marks with their letters, then
 * the arrow. The order matters beyond looks, because the red fill of a cell is bounded by the
 * black lines that the grid step has drawn. Drawing goes through Canvas or a QPainter working in
 * device pixels, while the geometry is computed in design pixels. BoardPicture::Update keeps the
 * last picture with the inputs it came from, and calls PaintBoard only when one of them has
 * changed.
 */
#include "windows/BoardPainter.h"

#include "windows/BoardGeometry.h"
#include "windows/Raster.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <unordered_map>

namespace pivro {
namespace {

using namespace BoardColours;

// The letters' face, and the largest pixel size whose full character cell (ascent + descent)
// is at most the given height. Measured once per height.
QFont LetterFont(int cellHeight) {
    // The height alone is enough as the key, because the face and the style hint are the same on
    // each call.
    static std::unordered_map<int, int> sizeForHeight;
    QFont font("Courrier New");
    font.setStyleHint(QFont::TypeWriter);
    auto found = sizeForHeight.find(cellHeight);
    if (found == sizeForHeight.end()) {
        // Tries sizes downwards from the height itself and stops at the first that fits. Size 1 is
        // accepted without measuring, so a positive height always gives a usable pixel size.
        int size = cellHeight;
        for (; size > 1; --size) {
            font.setPixelSize(size);
            const QFontMetrics m(font);
            if (m.ascent() + m.descent() <= cellHeight) break;
        }
        found = sizeForHeight.emplace(cellHeight, size).first;
    }
    font.setPixelSize(found->second);
    return font;
}

// The picture in device pixels: every coordinate of the design (in its own pixels) times the
// scale, so that on a high-density screen lines stay one design pixel thick and letters are
// drawn at full resolution instead of being enlarged afterwards.
struct Canvas {
    QImage& image;
    int s;

    // The right and bottom edges are exclusive. Above scale 1 the whole area is filled with the
    // brush, then four bands one design pixel thick are laid over its edges: 0, 0, 4, 3 at scale 2
    // covers 8 by 6 device pixels with a frame 2 thick.
    void Rectangle(int l, int t, int r, int b, QRgb pen, QRgb brush) const {
        if (s == 1) return RasterRectangle(image, l, t, r, b, pen, brush);
        if (r <= l || b <= t) return;
        RasterRectangle(image, l * s, t * s, r * s, b * s, brush, brush);
        Band(l, t, r, t + 1, pen);
        Band(l, b - 1, r, b, pen);
        Band(l, t, l + 1, b, pen);
        Band(r - 1, t, r, b, pen);
    }
    // Lines of the grid are horizontal or vertical.
    void Line(int x0, int y0, int x1, int y1, QRgb pen) const {
        if (s == 1) return RasterLine(image, x0, y0, x1, y1, pen);
        // The start point is drawn and the end point is not, in either direction: from 2 to 6
        // covers 2 to 5, from 6 to 2 covers 6 down to 3.
        if (y0 == y1) Band(std::min(x0, x1 + 1), y0, std::max(x0 + 1, x1), y0 + 1, pen);
        else Band(x0, std::min(y0, y1 + 1), x0 + 1, std::max(y0 + 1, y1), pen);
    }
    void FloodFill(int x, int y, QRgb border, QRgb brush) const {
        // Starts in the middle of the block that stands for the design pixel: x = 5 at scale 2
        // gives 11.
        RasterFloodFill(image, x * s + s / 2, y * s + s / 2, border, brush);
    }
    void Ellipse(int l, int t, int r, int b, QRgb pen, QRgb brush) const {
        RasterEllipse(image, l * s, t * s, r * s, b * s, pen, brush);
    }
    void Stretch(const QImage& source, const Rect& to, QRgb transparent) const {
        RasterStretchTransparent(image, source, to.left * s, to.top * s, to.right * s, to.bottom * s, transparent);
    }

private:
    void Band(int l, int t, int r, int b, QRgb colour) const {
        if (r > l && b > t) RasterRectangle(image, l * s, t * s, r * s, b * s, colour, colour);
    }
};

void PaintTiles(const Canvas& canvas, const QImage& source, const BoardGeometry& g) {
    QImage& image = canvas.image;
    // The tile is a palette picture; converted once here rather than at each of its copies.
    const QImage tile = source.format() == image.format() ? source : source.convertToFormat(image.format());
    QPainter p(&image);
    p.scale(canvas.s, canvas.s);  // each tile pixel becomes a block: no smoothing
    const int bw = tile.width(), bh = tile.height();
    // Both bounds are included, so g.tx and g.ty are the last tile indices, not the numbers of
    // tiles.
    for (int i = 0; i <= g.tx; ++i)
        for (int j = 0; j <= g.ty; ++j) p.drawImage(bw * i, bh * j, tile);
}

void PaintGrid(const Canvas& canvas, const GameParameters& params, const BoardGeometry& g) {
    canvas.Rectangle(g.L, g.T, g.R, g.B, kBlack, kSkyBlue);
    // One line more than there are rows, so that the last row is closed as well; likewise for the
    // columns below. The red fill depends on these closed cells.
    for (int k = 0; k <= params.RowCount; ++k) canvas.Line(g.L, g.T + k * g.c, g.R, g.T + k * g.c, kBlack);
    for (int k = 0; k <= params.WordLength; ++k) canvas.Line(g.L + k * g.c, g.T, g.L + k * g.c, g.B, kBlack);
}

void PaintCells(const Canvas& canvas, const GameParameters& params, const GameState& state, const BoardGeometry& g, QColor letterColour) {
    const int c = g.c;
    const int s = canvas.s;
    // Without a usable font height the marks are still painted, only the letters are left out.
    const bool letters = g.fontHeight > 0;
    QPainter p(&canvas.image);
    QFontMetrics metrics(p.font());
    if (letters) {
        p.setFont(LetterFont(g.fontHeight * s));
        metrics = QFontMetrics(p.font());
        p.setPen(letterColour);
    }
    for (int u = 1; u <= params.WordLength; ++u) {
        for (int v = 1; v <= params.RowCount; ++v) {
            // u and v count from 1 while the state arrays count from 0, column first. With g.L =
            // 10 and c = 30, column 2 starts at 40.
            const int x0 = g.L + (u - 1) * c, y0 = g.T + (v - 1) * c;
            const std::int32_t m = state.CellMarks[u - 1][v - 1];
            if (m == mkWellPlaced) {
                // Fills from the centre of the cell out to the black lines. This has to come
                // before the letter, whose strokes would lie in the way of the fill.
                canvas.FloodFill(Nearest(g.L + c * (u - 0.5)), Nearest(g.T + c * (v - 0.5)), kBlack, kRed);
            } else if (m == mkMisplaced) {
                // Inset by one pixel on each side, so that the disc leaves the grid lines intact.
                canvas.Ellipse(x0 + 1, y0 + 1, x0 + c - 1, y0 + c - 1, kYellow, kYellow);
            }
            const char ch = state.CellLetters[u - 1][v - 1];
            if (!letters || ch == ' ') continue;  // a space paints nothing
            const QString text = QString(QChar::fromLatin1(ch));
            const int tw = metrics.horizontalAdvance(text), th = metrics.ascent() + metrics.descent();
            // The text is measured in device pixels, so the cell is scaled before centring. The
            // ascent is added because drawText expects the baseline, not the top of the letter.
            p.drawText(x0 * s + Half(c * s - tw), y0 * s + Half(c * s - th) + metrics.ascent(), text);
        }
    }
}

} // namespace

void PaintBoard(QImage& image, const GameParameters& params, const GameState& state, const BoardBitmaps& bitmaps,
                QColor letterColour, int scale) {
    // A scale below 1 counts as 1, which also keeps the divisions below from dividing by zero.
    const Canvas canvas{image, std::max(scale, 1)};
    const BoardGeometry g = ComputeBoardGeometry(image.width() / canvas.s, image.height() / canvas.s, params.WordLength, params.RowCount,
                                                 state.CurrentRow, bitmaps.arrowProportions.width(),
                                                 bitmaps.arrowProportions.height(), bitmaps.background.width(),
                                                 bitmaps.background.height());
    PaintTiles(canvas, bitmaps.background, g);
    // Below a cell of a few pixels there is no board to speak of: the tiles alone are drawn.
    if (g.c < 3) return;
    PaintGrid(canvas, params, g);
    PaintCells(canvas, params, state, g, letterColour);
    const QRgb transparent = bitmaps.arrow.pixel(0, bitmaps.arrow.height() - 1);
    canvas.Stretch(bitmaps.arrow, g.arrow, transparent);
}

const QImage& BoardPicture::Update(const GameParameters& params, const GameState& state, const BoardBitmaps& bitmaps,
                                   QSize pixels, int scale, QColor letterColour) {
    // Holds what the picture depends on. Anything new that PaintBoard comes to read must be added
    // here, or a change in it would leave the old picture on show. The cache keys stand for the
    // bitmaps, so no pixels need comparing.
    Inputs inputs{params.WordLength, params.RowCount, state.CurrentRow, state.CellLetters, state.CellMarks,
                  pixels, scale, letterColour.rgba(), bitmaps.arrow.cacheKey(), bitmaps.background.cacheKey(),
                  bitmaps.arrowProportions};
    if (drawn_ == inputs) return image_;
    if (image_.size() != pixels) image_ = QImage(pixels, QImage::Format_RGB32);
    // Without both bitmaps there is nothing to lay or stretch, so the picture is plain white. Once
    // they are loaded their cache keys differ, and the next call paints the board.
    if (bitmaps.arrow.isNull() || bitmaps.background.isNull()) image_.fill(Qt::white);
    else PaintBoard(image_, params, state, bitmaps, letterColour, scale);
    image_.setDevicePixelRatio(scale);
    // Recorded for the white picture too, so that it is not filled again at each call.
    drawn_ = std::move(inputs);
    ++renders_;
    return image_;
}

} // namespace pivro
