// The settings file "paramètres.txt": one line for each game parameter, in the order
// columns, rows, questions, difficulty. Its one reader serves both the game start and the
// settings dialog, which make different things of what the lines hold.
#pragma once

#include "base/GameParameters.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pivro {

// The largest settings file read: it holds four short lines, and anything far larger is not
// one; reading it whole would cost time and memory. The settings dialog's OK saves nothing
// past it.
inline constexpr std::size_t kMaxSettingsFileBytes = 64 * 1024;

// What the file's first four lines hold: each line's integer (none for a missing line or one
// StrToInt does not read), and the question line's text exactly as stored. Lines after the
// fourth are ignored.
struct StoredSettings {
    std::optional<std::int32_t> Columns;
    std::optional<std::int32_t> Rows;
    std::optional<std::int32_t> QuestionCount;
    std::optional<std::int32_t> Difficulty;
    std::optional<std::string> QuestionCountText;
    bool operator==(const StoredSettings&) const = default;
};

// Reads the file at path; a file that cannot be read holds nothing. Never reports anything.
StoredSettings ReadStoredSettings(const std::string& path);

// What a game is played with: each parameter missing from the file takes its default, and so
// does a board side outside 5..9; the question count and difficulty are taken as they are.
GameParameters GameParametersFrom(const StoredSettings& stored);

// The game start's reading of the file.
GameParameters ReadSettingsFile(const std::string& path);

} // namespace pivro
