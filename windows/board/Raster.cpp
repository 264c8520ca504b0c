#include "windows/board/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace pivro {
namespace {

inline QRgb Opaque(QRgb c) { return c | 0xFF000000u; }

// Direct access to the pixels, taken once per primitive: QImage::scanLine() checks for
// sharing at every call, which adds up over a million pixels.
struct Pixels {
    explicit Pixels(QImage& image)
        : bits(image.bits()), stride(static_cast<std::size_t>(image.bytesPerLine())), w(image.width()), h(image.height()) {}
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(y) * stride); }
    void Span(int y, int x0, int x1, QRgb colour) const {  // x0..x1-1, clipped
        if (y < 0 || y >= h) return;
        x0 = std::max(x0, 0);
        x1 = std::min(x1, w);
        if (x0 < x1) std::fill(Row(y) + x0, Row(y) + x1, Opaque(colour));
    }
    uchar* bits;
    std::size_t stride;
    int w, h;
};

} // namespace

void RasterRectangle(QImage& image, int left, int top, int right, int bottom, QRgb colour) {
    const Pixels px(image);
    for (int y = top; y < bottom; ++y) px.Span(y, left, right, colour);
}

void RasterEllipse(QImage& image, int left, int top, int right, int bottom, QRgb colour) {
    if (right <= left || bottom <= top) return;
    const Pixels px(image);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    // A pixel is inside when its centre is inside the ellipse inscribed in the rectangle; the
    // inside pixels of a row form one span [first, last].
    for (int y = top; y < bottom; ++y) {
        const double ny = (y + 0.5 - cy) / ry;
        const double t = 1.0 - ny * ny;
        if (t < 0) continue;
        const double reach = rx * std::sqrt(t);
        const int first = std::max(static_cast<int>(std::ceil(cx - reach - 0.5)), left);
        const int last = std::min(static_cast<int>(std::floor(cx + reach - 0.5)), right - 1);
        px.Span(y, first, last + 1, colour);
    }
}

void RasterFloodFill(QImage& image, int x, int y, QRgb border, QRgb brush) {
    const Pixels px(image);
    const int w = px.w, h = px.h;
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const QRgb stop = Opaque(border);
    if (Opaque(px.Row(y)[x]) == stop) return;
    // Scanline fill with a map of visited pixels, so that the brush may equal a colour of the
    // area. The map is kept between calls and only the runs filled are cleared afterwards,
    // since a board paint makes up to 81 fills of a few thousand pixels on a large image.
    thread_local std::vector<unsigned char> seen;
    const std::size_t stride = static_cast<std::size_t>(w);
    if (seen.size() < stride * static_cast<std::size_t>(h)) seen.assign(stride * static_cast<std::size_t>(h), 0);
    struct Run { int y, x0, x1; };
    std::vector<Run> runs;
    auto open = [&](int ox, int oy) {
        return !seen[static_cast<std::size_t>(oy) * stride + static_cast<std::size_t>(ox)] && Opaque(px.Row(oy)[ox]) != stop;
    };
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        if (!open(sx, sy)) continue;
        int x0 = sx, x1 = sx;
        while (x0 > 0 && open(x0 - 1, sy)) --x0;
        while (x1 + 1 < w && open(x1 + 1, sy)) ++x1;
        unsigned char* mark = seen.data() + static_cast<std::size_t>(sy) * stride;
        std::fill(mark + x0, mark + x1 + 1, 1);
        std::fill(px.Row(sy) + x0, px.Row(sy) + x1 + 1, Opaque(brush));
        runs.push_back({sy, x0, x1});
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= h) continue;
            bool inRun = false;
            for (int ox = x0; ox <= x1; ++ox) {
                const bool o = open(ox, ny);
                if (o && !inRun) stack.emplace_back(ox, ny);
                inRun = o;
            }
        }
    }
    for (const Run& r : runs) {
        unsigned char* mark = seen.data() + static_cast<std::size_t>(r.y) * stride;
        std::fill(mark + r.x0, mark + r.x1 + 1, 0);
    }
}

void RasterStretchTransparent(QImage& image, const QImage& source, int left, int top, int right, int bottom, QRgb transparent) {
    const int dw = right - left, dh = bottom - top;
    if (dw <= 0 || dh <= 0 || source.isNull()) return;
    const QImage src = source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
    const QRgb skip = Opaque(transparent);
    const Pixels px(image);
    const int y0 = std::max(top, 0), y1 = std::min(bottom, px.h);
    const int x0 = std::max(left, 0), x1 = std::min(right, px.w);
    for (int y = y0; y < y1; ++y) {
        const auto* srow = reinterpret_cast<const QRgb*>(src.constScanLine(static_cast<int>(static_cast<long long>(y - top) * src.height() / dh)));
        QRgb* drow = px.Row(y);
        for (int x = x0; x < x1; ++x) {
            const QRgb p = Opaque(srow[static_cast<long long>(x - left) * src.width() / dw]);
            if (p != skip) drow[x] = p;
        }
    }
}

} // namespace pivro
