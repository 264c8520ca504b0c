// What a window paints itself, without its controls: for the game window, the board as it is
// shown, read from the window's own paint rather than from the picture it keeps.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace pivro {

// The colour left where the window paints nothing; no picture of the board holds it.
constexpr QRgb kUnpainted = 0xFF123457;

// The window's paint, in device pixels (the window's size times its screen's ratio, as the
// window system gets it), without its ground and its child widgets; kUnpainted where it
// paints nothing.
inline QImage OwnPaint(QWidget& window) {
    const qreal ratio = window.devicePixelRatioF();
    QImage image(static_cast<int>(std::lround(window.width() * ratio)), static_cast<int>(std::lround(window.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kUnpainted);
    window.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    image.setDevicePixelRatio(1);
    return image;
}

// The size of what is painted from the top left corner: up to the last column and the last
// row holding a painted pixel.
inline QSize PaintedSize(const QImage& image) {
    int width = 0, height = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kUnpainted) {
                width = std::max(width, x + 1);
                height = y + 1;
            }
    return {width, height};
}

} // namespace pivro
