// The one place where the game's single-byte text meets Qt's strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace pivro {

// Single-byte text (proposals, board letters, the settings file's lines) is Windows-1252; every
// byte comes back unchanged through ToSingleByte.
QString FromSingleByte(std::string_view text);
// Characters that Windows-1252 lacks become '?'.
std::string ToSingleByte(const QString& text);
// Messages and labels: UTF-8 literals in the source.
inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

} // namespace pivro
