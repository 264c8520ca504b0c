#include "words/WordList.h"

#include "platform/CaseFold.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/Streams.h"

#include <bit>
#include <cstdlib>

namespace pivro {

void WordList::LoadFromStream(Stream& stream) {
    std::string storage;
    const std::string_view bytes = ReadRemaining(stream, storage);
    LoadFromBytes(bytes, stream.Lasting() && storage.empty() ? BytesLifetime::WholeProgram : BytesLifetime::WhileRead);
}

void WordList::FreeDeleter::operator()(std::uint32_t* p) const { std::free(p); }

bool WordList::UniformLines(std::string_view bytes, std::size_t stride) {
    if (stride < 3 || bytes.size() % stride != 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += stride)
        if (bytes[at + stride - 2] != '\r' || bytes[at + stride - 1] != '\n') return false;
    // Every line ends with CR LF; so there is no CR, LF or NUL inside a line exactly when
    // the whole text holds two of them per line. One branch-free pass, which the compiler
    // vectorises.
    std::size_t special = 0;
    for (const char c : bytes) special += static_cast<std::size_t>((c == '\r') | (c == '\n') | (c == '\0'));
    return special == 2 * (bytes.size() / stride);
}

void WordList::LoadFromBytes(std::string_view bytes, BytesLifetime lifetime) {
    slots_.reset();
    mask_ = 0;
    indexFailed_ = false;
    entries_.clear();
    entries_.shrink_to_fit();
    stride_ = 0;
    count_ = 0;
    if (lifetime == BytesLifetime::WholeProgram) {
        ownText_.clear();
        text_ = bytes;
    } else {
        ownText_.assign(bytes);
        text_ = ownText_;
    }
    // A list whose first line, size and end fit one line length is checked line by line on
    // first use. Any other is split now, so that a shortage of memory shows at loading.
    const std::size_t firstEnd = text_.find_first_of(std::string_view("\r\n\0", 3));
    candidateStride_ = firstEnd == std::string_view::npos ? 0 : firstEnd + 2;
    if (candidateStride_ >= 3 && text_.size() % candidateStride_ == 0 &&
        text_.substr(firstEnd, 2) == "\r\n" && text_.substr(text_.size() - 2) == "\r\n") {
        laidOut_ = false;
        return;
    }
    Split();
    laidOut_ = true;
}

void WordList::WorkOutLayout() const {
    if (UniformLines(text_, candidateStride_)) {
        stride_ = candidateStride_;
        count_ = static_cast<int>(text_.size() / stride_);
    } else {
        Split();
    }
    laidOut_ = true;
}

void WordList::Split() const {
    entries_.reserve(MaxLineCount(text_));
    SplitLines(text_, [&](std::size_t begin, std::size_t end) {
        entries_.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin)});
    });
    count_ = static_cast<int>(entries_.size());
}

bool WordList::Index() const {
    Layout();
    // At most half full, so probe runs stay short. Repeated entries get a slot each; that
    // changes nothing to the found / not-found answer.
    const auto count = static_cast<std::size_t>(count_);
    const std::size_t capacity = std::bit_ceil(count * 2 + 2);
    slots_.reset(static_cast<std::uint32_t*>(std::calloc(capacity, sizeof(std::uint32_t))));
    if (!slots_) return false;
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t slot = HashIgnoringCase(At(i)) & mask_;
        while (slots_[slot] != 0) slot = (slot + 1) & mask_;
        slots_[slot] = static_cast<std::uint32_t>(i + 1);
    }
    return true;
}

std::string_view WordList::operator[](int index) const {
    CheckListIndex(index, Count());
    return At(static_cast<std::size_t>(index));
}

int WordList::IndexOf(std::string_view word) const {
    Layout();
    for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i)
        if (EqualIgnoringCase(At(i), word)) return static_cast<int>(i);
    return -1;
}

bool WordList::Contains(std::string_view word) const {
    if (!slots_) {  // Index() and IndexOf() work out the layout first
        if (!indexFailed_) indexFailed_ = !Index();
        if (indexFailed_) return IndexOf(word) != -1;
    }
    for (std::size_t slot = HashIgnoringCase(word) & mask_; slots_[slot] != 0; slot = (slot + 1) & mask_)
        if (EqualIgnoringCase(At(slots_[slot] - 1), word)) return true;
    return false;
}

} // namespace pivro
