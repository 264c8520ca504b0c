#include "platform/gui/Pictures.h"

#include <QImageReader>
#include <future>
#include <map>
#include <mutex>

namespace pivro {
namespace {

using Decoded = std::map<QString, QImage>;

struct Ahead {
    std::mutex mutex;
    std::future<Decoded> pending;
    Decoded ready;
};

Ahead& TheAhead() {
    static Ahead ahead;
    return ahead;
}

} // namespace

QImage ReadPicture(const QString& path, const char* format) {
    QImageReader reader(path, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void DecodeAhead(std::vector<PictureFile> files) {
    Ahead& ahead = TheAhead();
    const std::lock_guard lock(ahead.mutex);
    ahead.ready.clear();
    ahead.pending = std::async(std::launch::async, [files = std::move(files)] {
        Decoded decoded;
        for (const PictureFile& file : files) decoded[file.path] = ReadPicture(file.path, file.format);
        return decoded;
    });
}

QImage DecodedPicture(const QString& path, const char* format) {
    Ahead& ahead = TheAhead();
    {
        const std::lock_guard lock(ahead.mutex);
        if (ahead.pending.valid()) ahead.ready.merge(ahead.pending.get());
        const auto found = ahead.ready.find(path);
        if (found != ahead.ready.end()) {
            QImage image = std::move(found->second);
            ahead.ready.erase(found);
            return image;
        }
    }
    return ReadPicture(path, format);
}

} // namespace pivro
