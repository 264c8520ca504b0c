// The colours the program's grounds and the board's marks are designed in, each named once,
// as 0xAARRGGBB (the toolkit's QRgb). scripts/make-assets reads these lines too, for the
// pictures drawn to match them (the banner's ground, the illustration's board).
#pragma once

#include <cstdint>

namespace pivro {

inline constexpr std::uint32_t kDesignRed = 0xFFFF0000;      // the main window's ground, the splash's panel, a letter in its place
inline constexpr std::uint32_t kDesignYellow = 0xFFFFFF00;   // the settings dialog's ground, a letter out of place
inline constexpr std::uint32_t kDesignSkyBlue = 0xFFA6CAF0;  // an empty cell (166, 202, 240)

} // namespace pivro
