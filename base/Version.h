// The program's version, set once, in the project's CMakeLists.txt.
#pragma once

#include <string_view>

namespace pivro {

inline constexpr std::string_view kVersion = PIVRO_VERSION;                         // "3.3.0"
inline constexpr std::string_view kVersionMajorMinor = PIVRO_VERSION_MAJOR_MINOR;   // "3.3", as the main window shows it

} // namespace pivro
