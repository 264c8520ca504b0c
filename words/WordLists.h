// The ten built-in word lists: for each word length, 5 to 9, the expert list (every word
// accepted as a proposal) and the easy list (its common words). The difficulty is the chance
// that an answer is drawn from the expert list rather than the easy one.
#pragma once

#include "base/GameParameters.h"
#include "words/WordList.h"

#include <array>
#include <memory>

namespace pivro {

class Notices;
class ResourceLookup;

constexpr int kMinWordLength = kMinBoardSide;
constexpr int kMaxWordLength = kMaxBoardSide;

struct WordLists {
    // Slot n holds the list of length n once it has been created; lower slots stay empty.
    std::array<std::unique_ptr<WordList>, kMaxWordLength + 1> Expert;
    std::array<std::unique_ptr<WordList>, kMaxWordLength + 1> Easy;
};

// Loads E5, F5, E6, F6 ... E9, F9 in that order. The first failure is shown as a fatal error
// notice with the failure's own message and stops the loading: the later lengths are not
// created, what was loaded is kept. Returns true when all ten lists loaded.
bool LoadWordLists(WordLists& lists, const ResourceLookup& resources, Notices& notices);

} // namespace pivro
