#include "platform/gui/Text.h"

#include <array>

namespace pivro {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) keep the control characters of the same number, so every byte
// comes back unchanged.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
constexpr unsigned char kFirstHigh = 0x80;

char16_t FromByte(unsigned char byte) {
    return byte >= kFirstHigh && byte < kFirstHigh + kHighControls.size() ? kHighControls[byte - kFirstHigh] : byte;
}

char ToByte(char16_t c) {
    if (c < kFirstHigh || (c >= kFirstHigh + kHighControls.size() && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<char>(kFirstHigh + i);
    return '?';
}

} // namespace

QString FromSingleByte(std::string_view text) {
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : text) *out++ = QChar(FromByte(static_cast<unsigned char>(byte)));
    return result;
}

std::string ToSingleByte(const QString& text) {
    std::string result(static_cast<std::size_t>(text.size()), '\0');
    std::size_t i = 0;
    for (const QChar c : text) result[i++] = ToByte(c.unicode());
    return result;
}

} // namespace pivro
