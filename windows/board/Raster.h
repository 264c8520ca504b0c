// Drawing primitives with the board's pixel conventions, which QPainter does not share:
// a rectangle covers left..right-1 × top..bottom-1, an ellipse fits inside its bounding
// rectangle, a flood fill stops at a border colour, a stretched bitmap skips one colour.
#pragma once

#include <QColor>
#include <QImage>

namespace pivro {

// image must be QImage::Format_RGB32 (or ARGB32); every primitive clips to it.
// Each fills its shape with one colour.
void RasterRectangle(QImage& image, int left, int top, int right, int bottom, QRgb colour);
void RasterEllipse(QImage& image, int left, int top, int right, int bottom, QRgb colour);
// Paints every pixel 4-connected to (x, y) without crossing a pixel of the border colour.
void RasterFloodFill(QImage& image, int x, int y, QRgb border, QRgb brush);
// Stretches source onto left..right-1 × top..bottom-1 (nearest pixel), skipping its
// pixels of the transparent colour.
void RasterStretchTransparent(QImage& image, const QImage& source, int left, int top, int right, int bottom, QRgb transparent);

} // namespace pivro
