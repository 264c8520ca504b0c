// The four game parameters, set from the settings file at every game start, with their
// defaults and bounds.
#pragma once

#include <cstdint>

namespace pivro {

// A board has 5 to 9 columns, one for each letter of the word, and 5 to 9 rows, one for
// each proposal; the word lists hold words of those lengths.
constexpr std::int32_t kMinBoardSide = 5;
constexpr std::int32_t kMaxBoardSide = 9;

struct GameParameters {
    std::int32_t WordLength = 6;     // letters per word and columns of the board, 5..9
    std::int32_t RowCount = 7;       // proposals per question and rows of the board, 5..9
    std::int32_t QuestionCount = 10; // questions per game, unbounded (0 ends at once, negative never ends)
    std::int32_t Difficulty = 50;    // percent chance of a word from the expert list, unbounded
    bool operator==(const GameParameters&) const = default;
};

} // namespace pivro
