#include "platform/Streams.h"

#include "platform/Exceptions.h"

#include <QResource>
#include <QString>
#include <cstring>

namespace pivro {

void Stream::ReadBuffer(char* buffer, std::size_t count) {
    if (count != 0 && Read(buffer, count) != count) throw ReadError("Erreur de lecture du flux");
}

std::size_t BytesStream::Read(char* buffer, std::size_t count) {
    const std::size_t available = bytes_.size() - position_;
    const std::size_t n = count < available ? count : available;
    if (n != 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

std::unique_ptr<Stream> QtResourceLookup::Open(const std::string& name) const {
    QResource resource(QString::fromUtf8(folder_ + name));
    if (!resource.isValid() || resource.data() == nullptr) return nullptr;  // a folder has no data
    // The lists are embedded uncompressed (rcc --no-compress): read straight from the
    // executable's data, no copy. A compressed entry would need unpacking first, and is none
    // of ours.
    if (resource.compressionAlgorithm() != QResource::NoCompression) return nullptr;
    const auto* data = reinterpret_cast<const char*>(resource.data());
    return std::make_unique<BytesStream>(std::string_view(data, static_cast<std::size_t>(resource.size())), BytesLifetime::WholeProgram);
}

std::unique_ptr<Stream> OpenResource(const ResourceLookup& lookup, const std::string& name) {
    auto stream = lookup.Open(name);
    if (!stream) throw ResourceNotFound("Ressource " + name + " non trouvée");
    return stream;
}

} // namespace pivro
