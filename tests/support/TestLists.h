// Small word lists for the rule tests: every length loaded from a few lines of text.
#pragma once

#include "words/WordLists.h"

#include <initializer_list>
#include <string>

namespace pivro {

// Expert and easy lists of length n from the given words (other lengths get one filler word).
WordLists MakeLists(int n, std::initializer_list<const char*> expert, std::initializer_list<const char*> easy);

// Lines of words ended with CR LF, the format of the built-in lists.
std::string ListBytes(std::initializer_list<const char*> words);

} // namespace pivro
