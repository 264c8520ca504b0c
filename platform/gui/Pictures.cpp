#include "platform/gui/Pictures.h"

#include <QImageReader>
#include <QResource>
#include <bit>

namespace pivro {

QImage ReadPicture(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage BarePicture(const QString& path, QSize size, QImage::Format format) {
    const QResource resource(path);
    if (!resource.isValid() || size.isEmpty()) return {};
    const qint64 bytes = qint64(size.width()) * size.height() * 4;
    const int stride = size.width() * 4;
    QByteArray unpacked;  // a compressed resource's pixels, unpacked
    const uchar* pixels = resource.data();
    qint64 stored = resource.size();
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        unpacked = resource.uncompressedData();
        pixels = reinterpret_cast<const uchar*>(unpacked.constData());
        stored = unpacked.size();
    }
    if (stored != bytes) return {};
    if constexpr (std::endian::native == std::endian::big) {
        // Read as red, green, blue, alpha, then red and blue swapped back.
        return QImage(pixels, size.width(), size.height(), stride, QImage::Format_RGBA8888).rgbSwapped().convertToFormat(format);
    }
    const QImage inPlace(pixels, size.width(), size.height(), stride, format);
    // The program's own copy lasts as long as the program; an unpacked one does not.
    return unpacked.isNull() ? inPlace : inPlace.copy();
}

} // namespace pivro
