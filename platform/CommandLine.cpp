/*
 * Scans the arguments from left to right and lets the first exact match decide, writing to the
 * caller's stream rather than straight to standard output.
 */
#include "platform/CommandLine.h"

#include "base/Version.h"

#include <string_view>

namespace pivro {

namespace {

constexpr std::string_view kUsage =
    "Utilisation : pivro [--help | --version]\n"
    "Jeu de lettres : trouvez le mot français caché en quelques essais.\n"
    "\n"
    "  --help     affiche cette aide et quitte\n"
    "  --version  affiche la version et quitte\n";

} // namespace

std::optional<int> AnswerCommandLine(int argc, const char* const argv[], std::ostream& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The whole argument must match: "-h" or "--version=1" falls through both tests and the
        // scan goes on.
        if (argument == "--version") {
            out << kProgramName << ' ' << kVersion << '\n';
            return 0;
        }
        if (argument == "--help") {
            out << kUsage;
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace pivro
