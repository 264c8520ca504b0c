#include "platform/StringList.h"

#include "platform/Exceptions.h"
#include "platform/FileReplace.h"
#include "platform/Streams.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace pivro {

std::size_t MaxLineCount(std::string_view bytes) {
    std::size_t ends = 0;
    for (char c : bytes) ends += (c == '\n') | (c == '\r');
    return ends + 1;
}

std::string_view ReadRemaining(Stream& stream, std::string& storage) {
    if (const auto bytes = stream.RemainingInMemory()) return *bytes;
    const std::size_t remaining = stream.Size() - stream.Position();
    storage.assign(remaining, '\0');
    stream.ReadBuffer(storage.data(), remaining);
    return storage;
}

void StringList::LoadFromStream(Stream& stream) {
    std::string storage;
    LoadFromBytes(ReadRemaining(stream, storage));
}

void StringList::LoadFromBytes(std::string_view bytes) {
    std::vector<std::string> entries;
    entries.reserve(MaxLineCount(bytes));
    SplitLines(bytes, [&](std::size_t begin, std::size_t end) { entries.emplace_back(bytes.substr(begin, end - begin)); });
    entries_.swap(entries);
}

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads the file whole into bytes, starting with room for the size it had when it was checked
// and growing if it grew since; false when it cannot be read or has more than limit bytes.
bool ReadAtMost(int fd, std::string& bytes, std::size_t expected, std::size_t limit) {
    bytes.resize(std::min(expected, limit) + 1);  // one more, to see the end of the file
    std::size_t total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > limit) return false;
            bytes.resize(std::min(2 * total, limit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + total, bytes.size() - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
    }
    bytes.resize(total);
    return true;
}

} // namespace

void StringList::LoadFromFile(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so a FIFO in the file's place cannot hold the open; the type is then checked
    // on the opened descriptor, so nothing can be swapped in between the check and the read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw FileOpenError("Impossible d'ouvrir le fichier " + path);
    if (info.st_size < 0 || static_cast<std::uint64_t>(info.st_size) > maxBytes)
        throw ReadError("Erreur de lecture du flux");
    try {
        std::string bytes;
        if (!ReadAtMost(file.get(), bytes, static_cast<std::size_t>(info.st_size), maxBytes))
            throw ReadError("Erreur de lecture du flux");
        LoadFromBytes(bytes);
    } catch (const std::bad_alloc&) {
        throw ReadError("Erreur de lecture du flux");
    }
}

std::string StringList::Text() const {
    std::string text;
    std::size_t size = 0;
    for (const auto& entry : entries_) size += entry.size() + kLineEnd.size();
    text.reserve(size);
    for (const auto& entry : entries_) {
        text += entry;
        text += kLineEnd;
    }
    return text;
}

void StringList::SaveToFile(const std::string& path) const { ReplaceFile(path, Text()); }

const std::string& StringList::operator[](int index) const {
    CheckListIndex(index, Count());
    return entries_[static_cast<std::size_t>(index)];
}

} // namespace pivro
