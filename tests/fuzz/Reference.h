// Reference readings for the fuzz targets, written apart from the code they check and in
// another way (the standard library's number parse, one pass over the bytes), so that a fault
// in one is not repeated in the other.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

inline std::string_view WithoutLeadingZeros(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : digits.substr(first);
}

// The integer parse: spaces, then either [+-]digits within 32 bits, or $, x, X, 0x or 0X and
// hexadecimal digits, at most eight once leading zeros are dropped, as a 32-bit pattern.
inline std::optional<std::int32_t> StrToInt(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    std::string_view digits;
    bool hex = true;
    if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X") digits = text.substr(2);
    else if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') digits = text.substr(1);
    else hex = false;
    if (hex) {
        if (digits.empty()) return std::nullopt;
        for (char c : digits)
            if (!IsHexDigit(c)) return std::nullopt;
        const std::string_view significant = WithoutLeadingZeros(digits);
        if (significant.size() > 8) return std::nullopt;
        std::uint32_t pattern = 0;
        std::from_chars(significant.data(), significant.data() + significant.size(), pattern, 16);
        return static_cast<std::int32_t>(pattern);  // two's complement, as C++20 defines it
    }
    const bool negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!IsDecimalDigit(c)) return std::nullopt;
    const std::string_view significant = WithoutLeadingZeros(text);
    if (significant.size() > 10) return std::nullopt;
    std::int64_t magnitude = 0;
    std::from_chars(significant.data(), significant.data() + significant.size(), magnitude);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The lines of a text: it ends at the first NUL; CR LF, CR and LF each end a line; a last
// line without an end still counts.
inline std::vector<std::string> Lines(std::string_view bytes) {
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(current);
            current.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
            open = true;
        }
    }
    if (open) lines.push_back(current);
    return lines;
}

// The value of line index through StrToInt; nothing when it is missing or not a number.
inline std::optional<std::int32_t> Value(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? StrToInt(lines[index]) : std::nullopt;
}

} // namespace reference
