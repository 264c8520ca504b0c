/*
 * Draws rectangles, lines, ellipses, flood fills and stretched pictures straight into the pixels
 * of a QImage, without a painter. Coordinates may lie outside the image: drawing is clipped, and a
 * flood fill that starts outside does nothing. Right and bottom bounds are exclusive. The shapes
 * write through the span and pixel helpers, while the flood fill and the stretch work on whole
 * rows. Colours are made opaque before they are stored or compared.
 */
#include "windows/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pivro {
namespace {

// The row is read as 32-bit pixels, so the image must be in a 32-bit format such as RGB32.
inline QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
// Forcing the alpha byte lets 0x00FF0000 and 0xFFFF0000 compare as the same red.
inline QRgb Opaque(QRgb c) { return c | 0xFF000000u; }

void FillSpan(QImage& image, int y, int x0, int x1, QRgb colour) {  // x0..x1-1
    if (y < 0 || y >= image.height()) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, image.width());
    if (x0 >= x1) return;
    std::fill(Row(image, y) + x0, Row(image, y) + x1, Opaque(colour));
}

void Plot(QImage& image, int x, int y, QRgb colour) {
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) Row(image, y)[x] = Opaque(colour);
}

} // namespace

// The brush covers just the interior and the pen the outermost pixels: from 0 to 4 across, columns
// 0 and 3 are pen, 1 and 2 brush. A rectangle one or two pixels wide has no interior, and an empty
// or reversed one draws nothing.
void RasterRectangle(QImage& image, int left, int top, int right, int bottom, QRgb pen, std::optional<QRgb> brush) {
    if (right <= left || bottom <= top) return;
    if (brush)
        for (int y = top + 1; y < bottom - 1; ++y) FillSpan(image, y, left + 1, right - 1, *brush);
    FillSpan(image, top, left, right, pen);
    FillSpan(image, bottom - 1, left, right, pen);
    for (int y = top; y < bottom; ++y) {
        Plot(image, left, y, pen);
        Plot(image, right - 1, y, pen);
    }
}

void RasterLine(QImage& image, int x0, int y0, int x1, int y1, QRgb pen) {
    // Bresenham from the first point, stopping one step before the second.
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // From (0,0) to (3,1), err starts at 2 and the pixels are (0,0), (1,0) and (2,1). Equal end
    // points draw nothing.
    while (x0 != x1 || y0 != y1) {
        Plot(image, x0, y0, pen);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// In a 4 by 4 box the corner pixel's centre gives 0.75² + 0.75² = 1.125, which is outside, while
// its neighbour gives 0.625 and is inside.
void RasterEllipse(QImage& image, int left, int top, int right, int bottom, QRgb pen, std::optional<QRgb> brush) {
    if (right <= left || bottom <= top) return;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    const int w = right - left, h = bottom - top;
    // A pixel is inside when its centre is inside the ellipse inscribed in the rectangle.
    std::vector<char> inside(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    auto at = [&](int x, int y) -> char& { return inside[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x - left)]; };
    for (int y = top; y < bottom; ++y) {
        const double ny = (y + 0.5 - cy) / ry;
        for (int x = left; x < right; ++x) {
            const double nx = (x + 0.5 - cx) / rx;
            at(x, y) = nx * nx + ny * ny <= 1.0;
        }
    }
    // The bounds are tested before the map is read, which keeps the index in range and makes the
    // pixels along the box's sides count as edge.
    auto isInside = [&](int x, int y) { return x >= left && x < right && y >= top && y < bottom && at(x, y); };
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (!at(x, y)) continue;
            const bool edge = !isInside(x - 1, y) || !isInside(x + 1, y) || !isInside(x, y - 1) || !isInside(x, y + 1);
            if (edge) Plot(image, x, y, pen);
            else if (brush) Plot(image, x, y, *brush);
        }
}

// Fills the area around the start point up to the border colour, whatever other colours it
// contains. Pixels connect through their sides, not their corners, so a diagonal border holds.
void RasterFloodFill(QImage& image, int x, int y, QRgb border, QRgb brush) {
    const int w = image.width(), h = image.height();
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const QRgb stop = Opaque(border);
    if (Opaque(Row(image, y)[x]) == stop) return;
    // Scanline fill with a map of visited pixels, so that the brush may equal a colour of the
    // area. The map is kept between calls and only the runs filled are cleared afterwards,
    // since a board paint makes up to 81 fills of a few thousand pixels on a large image.
    thread_local std::vector<unsigned char> seen;
    const std::size_t stride = static_cast<std::size_t>(w);
    // The map is all zero between calls, so a smaller image can reuse it with another stride.
    if (seen.size() < stride * static_cast<std::size_t>(h)) seen.assign(stride * static_cast<std::size_t>(h), 0);
    struct Run { int y, x0, x1; };
    std::vector<Run> runs;
    auto open = [&](int px, int py) {
        return !seen[static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px)] && Opaque(Row(image, py)[px]) != stop;
    };
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // A pixel can be stacked from several runs, so it may have been filled by the time it is
        // popped.
        if (!open(sx, sy)) continue;
        int x0 = sx, x1 = sx;
        while (x0 > 0 && open(x0 - 1, sy)) --x0;
        while (x1 + 1 < w && open(x1 + 1, sy)) ++x1;
        QRgb* row = Row(image, sy);
        unsigned char* mark = seen.data() + static_cast<std::size_t>(sy) * stride;
        std::fill(mark + x0, mark + x1 + 1, 1);
        std::fill(row + x0, row + x1 + 1, Opaque(brush));
        runs.push_back({sy, x0, x1});
        // One seed is enough for each unbroken stretch of open pixels in the rows above and below:
        // with 3, 4 and 6 open and 5 closed, 3 and 6 are stacked.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int px = x0; px <= x1; ++px) {
                const bool o = open(px, ny);
                if (o && !inRun) stack.emplace_back(px, ny);
                inRun = o;
            }
        }
    }
    for (const Run& r : runs) {
        unsigned char* mark = seen.data() + static_cast<std::size_t>(r.y) * stride;
        std::fill(mark + r.x0, mark + r.x1 + 1, 0);
    }
}

// Each target pixel takes one source pixel, with no blending, so the transparent colour stays
// exact and can be skipped.
void RasterStretchTransparent(QImage& image, const QImage& source, int left, int top, int right, int bottom, QRgb transparent) {
    const int dw = right - left, dh = bottom - top;
    if (dw <= 0 || dh <= 0 || source.isNull()) return;
    const QImage src = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const QRgb skip = Opaque(transparent);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, image.height());
    const int x0 = std::max(left, 0), x1 = std::min(right, image.width());
    for (int y = y0; y < y1; ++y) {
        const auto* srow = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(static_cast<long long>(y - top) * src.height() / dh)));
        QRgb* drow = Row(image, y);
        for (int x = x0; x < x1; ++x) {
            // Offsets count from the unclipped left edge, so a partly hidden picture is cut, not
            // squeezed. A source 10 wide drawn 25 wide maps offsets 0 to 2 to column 0 and offset
            // 24 to column 9.
            const QRgb p = Opaque(srow[static_cast<long long>(x - left) * src.width() / dw]);
            if (p != skip) drow[x] = p;
        }
    }
}

} // namespace pivro
