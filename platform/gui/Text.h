// The one place where the game's single-byte text meets Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace pivro {

// Game text (proposals, board letters): single bytes, Latin-1 for the letters that matter.
QString FromSingleByte(std::string_view text);
// Characters outside Latin-1 become '?': the input filter lets only A..Z through anyway.
std::string ToSingleByte(const QString& text);
// Messages and labels: UTF-8 literals in the source.
inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace pivro
