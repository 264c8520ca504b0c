/*
 * Builds small word lists in memory for tests: the words given become text with CR LF line ends,
 * which fills the lists of length n, while the other lengths are filled from one made-up word.
 */
#include "support/TestLists.h"

namespace pivro {

std::string ListBytes(std::initializer_list<const char*> words) {
    std::string bytes;
    for (const char* w : words) (bytes += w) += "\r\n";
    return bytes;
}

WordLists MakeLists(int n, std::initializer_list<const char*> expert, std::initializer_list<const char*> easy) {
    WordLists lists;
    for (int len = kMinWordLength; len <= kMaxWordLength; ++len) {
        lists.Expert[len] = std::make_unique<WordList>();
        lists.Easy[len] = std::make_unique<WordList>();
        if (len == n) {
            lists.Expert[len]->LoadFromBytes(ListBytes(expert));
            lists.Easy[len]->LoadFromBytes(ListBytes(easy));
        } else {
            // A word of the list's own length: for 7 it is ZZZZZZZ.
            const std::string filler(static_cast<std::size_t>(len), 'Z');
            lists.Expert[len]->LoadFromBytes(filler + "\r\n");
            lists.Easy[len]->LoadFromBytes(filler + "\r\n");
        }
    }
    return lists;
}

} // namespace pivro
