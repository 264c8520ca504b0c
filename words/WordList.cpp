#include "words/WordList.h"

#include "platform/CaseFold.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/Streams.h"

#include <bit>

namespace pivro {

void WordList::LoadFromStream(TStream& stream) {
    std::string storage;
    const std::string_view bytes = ReadRemaining(stream, storage);
    LoadFromBytes(bytes, stream.Lasting() && storage.empty());
}

void WordList::LoadFromBytes(std::string_view bytes, bool lasting) {
    slots_.clear();
    mask_ = 0;
    entries_.clear();
    if (lasting) {
        ownText_.clear();
        text_ = bytes;
    } else {
        ownText_.assign(bytes);
        text_ = ownText_;
    }
    entries_.reserve(MaxLineCount(bytes));
    SplitLines(text_, [&](std::size_t begin, std::size_t end) {
        entries_.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)});
    });
}

void WordList::BuildIndex() {
    // At most half full, so probe runs stay short. Repeated entries get a slot each; that
    // changes nothing to the found / not-found answer.
    const std::size_t capacity = std::bit_ceil(entries_.size() * 2 + 2);
    slots_.assign(capacity, 0);
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t slot = HashIgnoringCase(At(i)) & mask_;
        while (slots_[slot] != 0) slot = (slot + 1) & mask_;
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

std::string_view WordList::operator[](int index) const {
    if (index < 0 || index >= Count())
        throw EListError("Indice de liste hors limites (" + std::to_string(index) + ")");
    return At(static_cast<std::size_t>(index));
}

int WordList::IndexOf(std::string_view word) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (EqualIgnoringCase(At(i), word)) return static_cast<int>(i);
    return -1;
}

bool WordList::Contains(std::string_view word) const {
    if (slots_.empty()) return IndexOf(word) != -1;
    for (std::size_t slot = HashIgnoringCase(word) & mask_; slots_[slot] != 0; slot = (slot + 1) & mask_)
        if (EqualIgnoringCase(At(slots_[slot] - 1), word)) return true;
    return false;
}

} // namespace pivro
