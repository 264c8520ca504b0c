// StrToInt on arbitrary bytes: never a crash, and on the decimal forms the same answer as a
// plain reference parse.
#include "FuzzCheck.h"
#include "settings/StrToInt.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// Spaces, an optional sign, digits, nothing else; the value if it fits 32 bits.
std::optional<std::int64_t> ReferenceDecimal(std::string_view s, bool& isDecimalForm) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t digitsStart = i;
    long double value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') value = value * 10 + (s[i++] - '0');
    isDecimalForm = i == s.size() && i > digitsStart;
    if (!isDecimalForm) return std::nullopt;
    if (negative) value = -value;
    if (value < -2147483648.0L || value > 2147483647.0L) return std::nullopt;
    return static_cast<std::int64_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = pivro::TryStrToInt(text);
    bool decimal = false;
    const auto reference = ReferenceDecimal(text, decimal);
    if (decimal) {
        FUZZ_CHECK(parsed.has_value() == reference.has_value());
        if (parsed) FUZZ_CHECK(*parsed == *reference);
    }
    if (parsed) {
        // Something accepted never ends with anything but a hexadecimal digit.
        const char last = text.back();
        FUZZ_CHECK((last >= '0' && last <= '9') || (last >= 'A' && last <= 'F') || (last >= 'a' && last <= 'f'));
    }
    return 0;
}
