#include "windows/BoardPainter.h"

#include "windows/BoardGeometry.h"
#include "windows/Raster.h"

#include <QFontMetrics>
#include <QPainter>
#include <unordered_map>

namespace pivro {
namespace {

using namespace BoardColours;

// The letters' face, and the largest pixel size whose full character cell (ascent + descent)
// is at most the given height. Measured once per height.
QFont LetterFont(int cellHeight) {
    static std::unordered_map<int, int> sizeForHeight;
    QFont font("Courrier New");
    font.setStyleHint(QFont::TypeWriter);
    auto found = sizeForHeight.find(cellHeight);
    if (found == sizeForHeight.end()) {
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

void PaintTiles(QImage& image, const QImage& source, const BoardGeometry& g) {
    // The tile is a palette picture; converted once here rather than at each of its copies.
    const QImage tile = source.format() == image.format() ? source : source.convertToFormat(image.format());
    QPainter p(&image);
    const int bw = tile.width(), bh = tile.height();
    for (int i = 0; i <= g.tx; ++i)
        for (int j = 0; j <= g.ty; ++j) p.drawImage(bw * i, bh * j, tile);
}

void PaintGrid(QImage& image, const GameParameters& params, const BoardGeometry& g) {
    RasterRectangle(image, g.L, g.T, g.R, g.B, kBlack, kSkyBlue);
    for (int k = 0; k <= params.RowCount; ++k) RasterLine(image, g.L, g.T + k * g.c, g.R, g.T + k * g.c, kBlack);
    for (int k = 0; k <= params.WordLength; ++k) RasterLine(image, g.L + k * g.c, g.T, g.L + k * g.c, g.B, kBlack);
}

void PaintCells(QImage& image, const GameParameters& params, const GameState& state, const BoardGeometry& g, QColor letterColour) {
    const int c = g.c;
    const bool letters = g.fontHeight > 0;
    QPainter p(&image);
    QFontMetrics metrics(p.font());
    if (letters) {
        p.setFont(LetterFont(g.fontHeight));
        metrics = QFontMetrics(p.font());
        p.setPen(letterColour);
    }
    for (int u = 1; u <= params.WordLength; ++u) {
        for (int v = 1; v <= params.RowCount; ++v) {
            const int x0 = g.L + (u - 1) * c, y0 = g.T + (v - 1) * c;
            const std::int32_t m = state.CellMarks[u - 1][v - 1];
            if (m == mkWellPlaced) {
                RasterFloodFill(image, Nearest(g.L + c * (u - 0.5)), Nearest(g.T + c * (v - 0.5)), kBlack, kRed);
            } else if (m == mkMisplaced) {
                RasterEllipse(image, x0 + 1, y0 + 1, x0 + c - 1, y0 + c - 1, kYellow, kYellow);
            }
            const char ch = state.CellLetters[u - 1][v - 1];
            if (!letters || ch == ' ') continue;  // a space paints nothing
            const QString text = QString(QChar::fromLatin1(ch));
            const int tw = metrics.horizontalAdvance(text), th = metrics.ascent() + metrics.descent();
            p.drawText(x0 + Half(c - tw), y0 + Half(c - th) + metrics.ascent(), text);
        }
    }
}

} // namespace

void PaintBoard(QImage& image, const GameParameters& params, const GameState& state, const BoardBitmaps& bitmaps, QColor letterColour) {
    const BoardGeometry g = ComputeBoardGeometry(image.width(), image.height(), params.WordLength, params.RowCount,
                                                 state.CurrentRow, bitmaps.arrowProportions.width(),
                                                 bitmaps.arrowProportions.height(), bitmaps.background.width(),
                                                 bitmaps.background.height());
    PaintTiles(image, bitmaps.background, g);
    // Below a cell of a few pixels there is no board to speak of: the tiles alone are drawn.
    if (g.c < 3) return;
    PaintGrid(image, params, g);
    PaintCells(image, params, state, g, letterColour);
    const QRgb transparent = bitmaps.arrow.pixel(0, bitmaps.arrow.height() - 1);
    RasterStretchTransparent(image, bitmaps.arrow, g.arrow.left, g.arrow.top, g.arrow.right, g.arrow.bottom, transparent);
}

} // namespace pivro
