// Case-insensitive comparison of single-byte Windows-1252 text, as the French locale pairs letters.
#pragma once

#include <cstddef>
#include <string_view>

namespace pivro {

// True when both strings have the same length and the same bytes once folded: a byte is
// folded to its upper-case partner (a..z, the accented small letters of Latin-1 and the four
// Windows-1252 extras š, œ, ž, ÿ); other bytes, accents included, stay as they are.
bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Hash of the folded bytes, so that strings equal ignoring case hash alike.
std::size_t HashIgnoringCase(std::string_view text);

} // namespace pivro
