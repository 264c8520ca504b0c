// StringList: an ordered, unsorted list of single-byte strings, repeats allowed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pivro {

class Stream;

// The splitting rule of every text the program reads: an entry runs up to the next CR, LF or
// NUL; CR LF, a lone LF and a lone CR each end one line; a NUL ends the text; a last line
// without a line end is still an entry. Calls onEntry(begin, end) for each entry, as offsets.
template <class OnEntry>
void SplitLines(std::string_view bytes, OnEntry&& onEntry) {
    const std::size_t size = bytes.size();
    std::size_t p = 0;
    while (p != size && bytes[p] != '\0') {
        const std::size_t start = p;
        while (p != size && bytes[p] != '\r' && bytes[p] != '\n' && bytes[p] != '\0') ++p;
        onEntry(start, p);
        if (p != size && bytes[p] == '\r') ++p;
        if (p != size && bytes[p] == '\n') ++p;
    }
}

// An upper bound of the entries SplitLines finds, for a single allocation.
std::size_t MaxLineCount(std::string_view bytes);

// The whole content of a stream from its position, in place when it is in memory.
std::string_view ReadRemaining(Stream& stream, std::string& storage);

class StringList {
public:
    StringList() = default;

    // Replaces the content by the lines of the bytes from the stream's position to its end.
    void LoadFromStream(Stream& stream);
    // Same splitting rule, straight from bytes in memory. The content changes only once every
    // entry is made.
    void LoadFromBytes(std::string_view bytes);
    // Reads a regular file (or a link to one) of at most maxBytes. Fails, content unchanged,
    // with "Impossible d'ouvrir le fichier %s" when it is missing, cannot be opened or is not a
    // regular file (a FIFO, a device, a folder), and with "Erreur de lecture du flux" when it is
    // larger, cannot be read or its lines do not fit in memory.
    void LoadFromFile(const std::string& path, std::size_t maxBytes);
    // Replaces the file with every entry followed by kLineEnd. The new content is written beside the
    // file, flushed and checked, and only then renamed over it: a failure (a full disk included)
    // or a crash midway leaves the previous file as it was. Only a regular file (or a link to
    // one) is replaced; a device, FIFO, socket or folder in its place is left alone. Fails with
    // "Impossible de créer le fichier %s" or "Erreur d'écriture dans le flux" (see ReplaceFile).
    void SaveToFile(const std::string& path) const;

    // What ends every entry in the text SaveToFile writes.
    static constexpr std::string_view kLineEnd = "\r\n";

    int Count() const { return static_cast<int>(entries_.size()); }
    // Entry at a position counted from 0; fails with "Indice de liste hors limites (%d)".
    const std::string& operator[](int index) const;
    void Clear() { entries_.clear(); }
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }

    // The bytes SaveToFile writes: every entry followed by CR LF.
    std::string Text() const;

private:
    std::vector<std::string> entries_;
};

} // namespace pivro
