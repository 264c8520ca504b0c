// Pictures read from the program's resources: with their format named, so that only the image
// plugin that format needs is loaded, or, for the ones the first frame shows, kept as bare
// pixels that need no decoding at all.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace pivro {

// The picture, decoded now; a null image if it cannot be read. Left to guess a format (or
// handed one that no plugin claims, such as PNG or BMP, which the toolkit reads itself), the
// toolkit would load every image plugin installed to ask each whether it reads the file.
QImage ReadPicture(const QString& path, const char* format);

// A picture kept in the resources as its bare pixels (scripts/make-assets writes them): 8 bits
// a channel, blue, green, red and alpha, row after row, with nothing to decode. On a
// little-endian machine that is the toolkit's own layout, and the image reads the program's
// copy of the pixels in place, with nothing to convert either. format is
// QImage::Format_ARGB32, or Format_RGB32 for an opaque picture (every alpha 255). A null image
// if the resource is missing, compressed, or does not hold a picture of that size.
QImage BarePicture(const QString& path, QSize size, QImage::Format format);

} // namespace pivro
