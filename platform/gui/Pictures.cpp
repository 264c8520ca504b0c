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
    // Stored uncompressed (windows/CMakeLists.txt), the pixels are in the program itself, and
    // last as long as it does.
    const QResource resource(path);
    const int stride = size.width() * 4;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression || size.isEmpty() ||
        resource.size() != qint64(stride) * size.height())
        return {};
    if constexpr (std::endian::native == std::endian::big) {
        // Read as red, green, blue, alpha, then red and blue swapped back.
        return QImage(resource.data(), size.width(), size.height(), stride, QImage::Format_RGBA8888)
            .rgbSwapped()
            .convertToFormat(format);
    }
    return QImage(resource.data(), size.width(), size.height(), stride, format);
}

} // namespace pivro
