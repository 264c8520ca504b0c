// The program's name and version, each set once, in the project's CMakeLists.txt.
#pragma once

#include <string_view>

namespace pivro {

// Its windows' title, the plain notices' title, the application's name for the toolkit and
// the sound library, and the first word of --version.
inline constexpr const char* kProgramName = PIVRO_NAME;                             // "Pivro"
inline constexpr std::string_view kVersion = PIVRO_VERSION;                         // "3.3.0"
inline constexpr std::string_view kVersionMajorMinor = PIVRO_VERSION_MAJOR_MINOR;   // "3.3", as the main window shows it

} // namespace pivro
