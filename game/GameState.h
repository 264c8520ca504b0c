// The state of a game: what the board shows, the question under way and the score.
#pragma once

#include "base/GameParameters.h"

#include <array>
#include <cstdint>
#include <string>

namespace pivro {

// What a cell shows of its letter once judged: nothing, in its place (a red square) or in
// the word but elsewhere (a yellow disc).
enum class CellMark : std::int32_t { None = 0, WellPlaced = 1, Misplaced = 2 };

constexpr int kBoardSize = kMaxBoardSide;  // the tables hold the largest board, in both directions

struct GameState {
    std::string Answer;  // the word to find, WordLength capitals
    std::string Guess;   // the proposal under judgment, exactly as read from the field
    // Indexed [column][row]; a space is an empty cell.
    std::array<std::array<char, kBoardSize>, kBoardSize> CellLetters = BlankLetters();
    std::array<std::array<CellMark, kBoardSize>, kBoardSize> CellMarks{};
    std::array<bool, kBoardSize> FoundLetters{};
    std::int32_t QuestionNumber = 0;
    std::int32_t CurrentRow = 0;
    std::int32_t Score = 0;

    static std::array<std::array<char, kBoardSize>, kBoardSize> BlankLetters() {
        std::array<std::array<char, kBoardSize>, kBoardSize> letters;
        for (auto& column : letters) column.fill(' ');
        return letters;
    }
};

} // namespace pivro
