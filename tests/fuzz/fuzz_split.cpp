// The splitting rule on arbitrary bytes: string list and word list agree, entries hold no
// line end or NUL, writing the entries back and splitting again gives them unchanged, and the
// word list's index answers like its scan.
#include "FuzzCheck.h"
#include "ListEntries.h"
#include "platform/StringList.h"
#include "words/WordList.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pivro::StringList list;
    list.LoadFromBytes(bytes);
    pivro::WordList words;
    words.LoadFromBytes(bytes);
    // The index built before the entries are read, or by the first lookup below, after them.
    if (size % 2 == 0) (void)words.Contains("");
    FUZZ_CHECK(list.Count() == words.Count());
    // The scans (IndexOf) are checked on about 8 entries spread over the list: on every entry
    // they would make a run quadratic in the input and starve the fuzzer.
    const int scanStep = list.Count() > 8 ? list.Count() / 8 : 1;
    std::size_t total = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& e = list[i];
        FUZZ_CHECK(e == words[i]);
        FUZZ_CHECK(e.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        FUZZ_CHECK(words.Contains(e));
        if (i % scanStep == 0) {
            FUZZ_CHECK(words.IndexOf(e) <= i);
            std::string changed = e + "#";
            FUZZ_CHECK(words.Contains(changed) == (words.IndexOf(changed) != -1));
        }
        total += e.size();
    }
    FUZZ_CHECK(total <= size);
    pivro::StringList again;
    again.LoadFromBytes(list.Text());
    FUZZ_CHECK(EntriesOf(again) == EntriesOf(list));
    return 0;
}
