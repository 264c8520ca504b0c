// The settings reader on arbitrary file contents: never a crash, board sizes always 5..9,
// and each parameter equal to its line's value or its default.
#include "FuzzCheck.h"
#include "platform/StringList.h"
#include "settings/SettingsFile.h"
#include "settings/StrToInt.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pivro::TStringList lines;
    lines.LoadFromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    const pivro::GameParameters p = pivro::ParametersFromLines(lines);
    FUZZ_CHECK(p.WordLength >= 5 && p.WordLength <= 9);
    FUZZ_CHECK(p.RowCount >= 5 && p.RowCount <= 9);
    const auto line = [&](int i) { return i < lines.Count() ? pivro::TryStrToInt(lines[i]) : std::nullopt; };
    FUZZ_CHECK(p.QuestionCount == line(2).value_or(10));
    FUZZ_CHECK(p.Difficulty == line(3).value_or(50));
    if (auto w = line(0); w && *w >= 5 && *w <= 9) FUZZ_CHECK(p.WordLength == *w);
    else FUZZ_CHECK(p.WordLength == 6);
    return 0;
}
