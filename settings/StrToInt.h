// StrToInt: the integer parse of settings text (decimal or hexadecimal, 32-bit).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pivro {

// Leading spaces skipped; then decimal with an optional sign, or hexadecimal after $, x, X,
// 0x or 0X with at most eight significant digits read as a signed 32-bit pattern; nothing may
// follow the last digit. No value when the text is anything else.
std::optional<std::int32_t> StrToInt(std::string_view text);

} // namespace pivro
