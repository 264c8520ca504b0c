#include "windows/board/BoardPainter.h"

#include "windows/board/BoardGeometry.h"
#include "windows/board/Raster.h"

#include <QFontMetrics>
#include <QPainter>
#include <new>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace pivro {
namespace {

using namespace BoardColours;

// A screen ratio this close to a whole number is taken as that number.
constexpr double kWholeRatio = 0.01;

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

// The board in device pixels. At a whole ratio every device-independent pixel becomes a block of
// ratio × ratio device pixels. At any other ratio a cell is the whole number of device pixels
// nearest to its side times the ratio, the same for every cell, and the board keeps its
// centre: scaling BoardGeometry's coordinates one by one would make lines and cells alternate
// in width. Lines are as wide as the ratio, rounded, and never thinner than one pixel.
struct DeviceBoard {
    int cellSide;
    int left, right, top, bottom;
    int line;        // width of a line of the grid
    int fontHeight;  // letters' full character-cell height
    Rect arrow;

    DeviceBoard(const BoardGeometry& g, int columns, int rows, int currentRow, double scale)
        : cellSide(static_cast<int>(std::lround(g.cellSide * scale))),
          left(static_cast<int>(std::lround(((g.left + g.right) * scale - columns * cellSide) / 2))),
          right(left + columns * cellSide),
          top(static_cast<int>(std::lround(((g.top + g.bottom) * scale - rows * cellSide) / 2))),
          bottom(top + rows * cellSide),
          line(std::max(1, static_cast<int>(std::lround(scale)))),
          fontHeight(static_cast<int>(std::lround(g.fontHeight * scale))) {
        const int inset = static_cast<int>(std::lround(g.arrowInset * scale));
        arrow = {left - cellSide, top + currentRow * cellSide + inset, left, top + (currentRow + 1) * cellSide - inset};
    }
};

// A filled band from left..right-1 and top..bottom-1.
void Band(QImage& image, int l, int t, int r, int b, QRgb colour) {
    if (r > l && b > t) RasterRectangle(image, l, t, r, b, colour);
}

void PaintTiles(QImage& image, const QImage& source, const BoardGeometry& g, double scale) {
    // The tile is a palette picture; converted once here rather than at each of its copies.
    const QImage tile = source.format() == image.format() ? source : source.convertToFormat(image.format());
    if (tile.isNull()) return;  // no memory for the copy: the ground stays as it was
    const int bw = tile.width(), bh = tile.height();
    const auto lay = [&](QPainter& p) {
        for (int i = 0; i <= g.lastTileColumn; ++i)
            for (int j = 0; j <= g.lastTileRow; ++j) p.drawImage(bw * i, bh * j, tile);
    };
    const int whole = static_cast<int>(std::lround(scale));
    QPainter p(&image);
    if (std::abs(scale - whole) < kWholeRatio) {
        p.scale(whole, whole);  // each tile pixel becomes a block: no smoothing
        lay(p);
        return;
    }
    // At other ratios the tiles are laid at the client area's device-independent size and the whole texture enlarged
    // once, smoothly: tiles enlarged one by one would show seams where they meet.
    QImage design(static_cast<int>(std::lround(image.width() / scale)), static_cast<int>(std::lround(image.height() / scale)),
                  image.format());
    if (design.isNull()) {  // no memory for the texture: the tiles enlarged one by one
        p.scale(scale, scale);
        lay(p);
        return;
    }
    {
        QPainter d(&design);
        lay(d);
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(image.rect(), design);
}

void PaintGrid(QImage& image, const GameParameters& params, const DeviceBoard& d) {
    // The board's outline and its lines; the outline's right and bottom edges lie inside the
    // last lines, which makes those edges two lines thick.
    const int w = d.line;
    Band(image, d.left, d.top, d.right, d.bottom, kSkyBlue);
    Band(image, d.left, d.top, d.right, d.top + w, kBlack);
    Band(image, d.left, d.bottom - w, d.right, d.bottom, kBlack);
    Band(image, d.left, d.top, d.left + w, d.bottom, kBlack);
    Band(image, d.right - w, d.top, d.right, d.bottom, kBlack);
    for (int k = 0; k <= params.RowCount; ++k) Band(image, d.left, d.top + k * d.cellSide, d.right, d.top + k * d.cellSide + w, kBlack);
    for (int k = 0; k <= params.WordLength; ++k) Band(image, d.left + k * d.cellSide, d.top, d.left + k * d.cellSide + w, d.bottom, kBlack);
}

void PaintCells(QImage& image, const GameParameters& params, const GameState& state, const DeviceBoard& d, QColor letterColour) {
    const int c = d.cellSide, w = d.line;
    const bool letters = d.fontHeight > 0;
    QPainter p(&image);
    QFontMetrics metrics(p.font());
    if (letters) {
        p.setFont(LetterFont(d.fontHeight));
        metrics = QFontMetrics(p.font());
        p.setPen(letterColour);
    }
    for (int u = 1; u <= params.WordLength; ++u) {
        for (int v = 1; v <= params.RowCount; ++v) {
            const int x0 = d.left + (u - 1) * c, y0 = d.top + (v - 1) * c;
            const CellMark m = state.CellMarks[u - 1][v - 1];
            if (m == CellMark::WellPlaced) {
                RasterFloodFill(image, x0 + c / 2, y0 + c / 2, kBlack, kRed);  // the middle, inside the lines
            } else if (m == CellMark::Misplaced) {
                RasterEllipse(image, x0 + w, y0 + w, x0 + c - w, y0 + c - w, kYellow);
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

void PaintBoard(QImage& image, const GameParameters& params, const GameState& state, const BoardBitmaps& bitmaps,
                QColor letterColour, double scale) {
    if (image.isNull()) return;  // no picture to paint on: its memory could not be had
    scale = std::max(scale, 1.0);
    const int clientWidth = static_cast<int>(std::lround(image.width() / scale));
    const int clientHeight = static_cast<int>(std::lround(image.height() / scale));
    const BoardGeometry g = ComputeBoardGeometry(clientWidth, clientHeight, params.WordLength, params.RowCount, state.CurrentRow,
                                                 bitmaps.arrow.width(), bitmaps.arrow.height(),
                                                 bitmaps.background.width(), bitmaps.background.height());
    PaintTiles(image, bitmaps.background, g, scale);
    // Below a cell of a few pixels there is no board to speak of: the tiles alone are drawn.
    if (g.cellSide < 3) return;
    const DeviceBoard d(g, params.WordLength, params.RowCount, state.CurrentRow, scale);
    PaintGrid(image, params, d);
    PaintCells(image, params, state, d, letterColour);
    const QRgb transparent = bitmaps.arrow.pixel(0, bitmaps.arrow.height() - 1);
    RasterStretchTransparent(image, bitmaps.arrow, d.arrow.left, d.arrow.top, d.arrow.right, d.arrow.bottom, transparent);
}

const QImage& BoardPicture::Update(const GameParameters& params, const GameState& state, const BoardBitmaps& bitmaps,
                                   QSize pixels, double scale, QColor letterColour) {
    Inputs inputs{params.WordLength, params.RowCount, state.CurrentRow, state.CellLetters, state.CellMarks,
                  pixels, scale, letterColour.rgba(), bitmaps.arrow.cacheKey(), bitmaps.background.cacheKey()};
    if (drawn_ == inputs) return image_;
    if (image_.size() != pixels) image_ = QImage(pixels, QImage::Format_RGB32);
    // Without the memory for it there is no picture, and nothing is drawn: the next paint
    // tries again.
    drawn_.reset();
    if (image_.isNull()) return image_;
    // Drawn in device pixels: the ratio it was last shown at would have the painter scale the
    // letters' and tiles' places a second time, while the squares and discs, written pixel by
    // pixel, stay put.
    image_.setDevicePixelRatio(1);
    try {
        if (bitmaps.arrow.isNull() || bitmaps.background.isNull()) image_.fill(Qt::white);
        else PaintBoard(image_, params, state, bitmaps, letterColour, scale);
    } catch (const std::bad_alloc&) {
        image_ = QImage();  // a picture half drawn is not shown, and its memory goes back
        return image_;
    }
    image_.setDevicePixelRatio(scale);
    drawn_ = std::move(inputs);
    ++renders_;
    return image_;
}

} // namespace pivro
