// The settings file "paramètres.txt": four lines read into the game parameters at every game start.
#pragma once

#include "base/GameParameters.h"

#include <string>

namespace pivro {

class StringList;

// Reads the file through lines: each line on its own, a missing or bad line giving its
// default (6, 7, 10, 50), a first or second line outside 5..9 its default too, lines after
// the fourth ignored. Never reports anything.
GameParameters ReadSettingsFile(StringList& lines, const std::string& path);

// The same rules on lines already read.
GameParameters ParametersFromLines(const StringList& lines);

} // namespace pivro
