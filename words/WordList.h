// One built-in word list: its entries in resource order, read-only, with an index for
// case-insensitive lookup. It reads like a string list (Count, entry by position, IndexOf)
// but keeps the text in one block, which matters with 180,000 entries loaded at start-up.
// Loading only takes the bytes: where the entries lie is worked out on first use, so that
// the lists a game never opens cost nothing at start-up.
#pragma once

#include "platform/Streams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pivro {

class WordList {
public:
    WordList() = default;
    // text_ may view ownText_, which a copy or a move would leave behind (a short text lives
    // inside the string object itself): a list stays where it was made, and tables hold
    // lists through pointers.
    WordList(const WordList&) = delete;
    WordList& operator=(const WordList&) = delete;
    WordList(WordList&&) = delete;
    WordList& operator=(WordList&&) = delete;

    // Replaces the entries by the lines of the stream (the string list's splitting rule)
    // and drops any index.
    void LoadFromStream(Stream& stream);
    // Bytes that last the whole program are viewed in place, others copied.
    void LoadFromBytes(std::string_view bytes, BytesLifetime lifetime = BytesLifetime::WhileRead);

    int Count() const {
        Layout();
        return count_;
    }
    // Entry at a position counted from 0; fails with "Indice de liste hors limites (%d)".
    std::string_view operator[](int index) const;
    // Position of the first entry equal to word once case is ignored, or -1: a scan.
    int IndexOf(std::string_view word) const;
    // The same found / not-found answer as IndexOf, in constant time: the first call builds
    // the index, so that lists nobody searches cost nothing at start-up (a scan answers if
    // there is no memory for it).
    bool Contains(std::string_view word) const;

private:
    struct Entry {
        std::uint32_t begin;
        std::uint32_t length;
    };
    std::string_view At(std::size_t i) const {
        if (stride_ != 0) return {text_.data() + i * stride_, stride_ - 2};
        return {text_.data() + entries_[i].begin, entries_[i].length};
    }
    // True when every line is stride - 2 bytes followed by CR LF, as in the built-in lists.
    static bool UniformLines(std::string_view bytes, std::size_t stride);
    // Works out where the entries lie, once per content.
    void Layout() const {
        if (!laidOut_) WorkOutLayout();
    }
    void WorkOutLayout() const;
    void Split() const;
    // Builds the index into the mutable members; false when memory is short.
    bool Index() const;

    // The list's bytes: a view of data built into the program, or of ownText_.
    std::string_view text_;
    std::string ownText_;
    // Where each entry lies; left empty when all lines have one length (stride_ bytes with
    // their CR LF), which saves 1.4 MB of the start-up's memory for the built-in lists.
    // Worked out on first use, hence mutable; the lists are only used from the interface's
    // thread.
    mutable std::vector<Entry> entries_;
    mutable std::size_t stride_ = 0;
    mutable int count_ = 0;
    // The line length a list that looks uniform at loading is checked against on first use.
    std::size_t candidateStride_ = 0;
    mutable bool laidOut_ = true;
    // Open addressing keyed by the case-folded text: position + 1 of an entry, 0 for a free
    // slot. Allocated zeroed by the system, so untouched slots cost nothing. Built on first
    // use, like the layout.
    struct FreeDeleter { void operator()(std::uint32_t* p) const; };
    mutable std::unique_ptr<std::uint32_t[], FreeDeleter> slots_;
    mutable std::size_t mask_ = 0;
    mutable bool indexFailed_ = false;
};

} // namespace pivro
