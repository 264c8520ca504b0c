// The program's two options, answered before any window system is opened.
#pragma once

#include <optional>
#include <ostream>

namespace pivro {

// "--version" prints the version, "--help" a short usage; either is answered (the first one
// given, if both are) and the program then ends with the status returned. Without either,
// nothing is printed and the program starts; other arguments are left to the toolkit.
std::optional<int> AnswerCommandLine(int argc, const char* const argv[], std::ostream& out);

} // namespace pivro
