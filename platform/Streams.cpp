#include "platform/Streams.h"

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QResource>
#include <QString>
#include <cstring>

namespace pivro {

void TStream::ReadBuffer(char* buffer, std::size_t count) {
    if (count != 0 && Read(buffer, count) != count) throw EReadError("Erreur de lecture du flux");
}

std::size_t TBytesStream::Read(char* buffer, std::size_t count) {
    const std::size_t available = bytes_.size() - position_;
    const std::size_t n = count < available ? count : available;
    if (n != 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

namespace {

// A compressed resource has to be unpacked once; it then lives as long as the stream.
class OwnedBytesStream : public TStream {
public:
    explicit OwnedBytesStream(QByteArray bytes) : bytes_(std::move(bytes)), view_(std::string_view(bytes_.constData(), static_cast<std::size_t>(bytes_.size()))) {}
    std::size_t Read(char* buffer, std::size_t count) override { return view_.Read(buffer, count); }
    std::size_t Size() const override { return view_.Size(); }
    std::size_t Position() const override { return view_.Position(); }
    std::optional<std::string_view> RemainingInMemory() const override { return view_.RemainingInMemory(); }

private:
    QByteArray bytes_;
    TBytesStream view_;
};

} // namespace

std::unique_ptr<TStream> QtResourceLookup::Open(const std::string& name) const {
    QResource resource(QString::fromUtf8(folder_ + name));
    if (!resource.isValid() || resource.data() == nullptr) return nullptr;  // a folder has no data
    if (resource.compressionAlgorithm() == QResource::NoCompression) {
        // Embedded uncompressed: read straight from the executable's data, no copy.
        const auto* data = reinterpret_cast<const char*>(resource.data());
        return std::make_unique<TBytesStream>(std::string_view(data, static_cast<std::size_t>(resource.size())), true);
    }
    return std::make_unique<OwnedBytesStream>(resource.uncompressedData());
}

std::unique_ptr<TStream> TResourceStream(const ResourceLookup& lookup, const std::string& name) {
    auto stream = lookup.Open(name);
    if (!stream) throw EResNotFound("Ressource " + name + " non trouvée");
    return stream;
}

} // namespace pivro
