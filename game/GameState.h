// The state of a game: what the board shows, the question under way and the score.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pivro {

enum CellMark : std::int32_t { mkNone = 0, mkWellPlaced = 1, mkMisplaced = 2 };

constexpr int kBoardSize = 9;  // the tables hold the largest board, 9 columns by 9 rows

struct GameState {
    std::string Answer;  // the word to find, WordLength capitals
    std::string Guess;   // the proposal under judgment, exactly as read from the field
    // Indexed [column][row]; a space is an empty cell.
    std::array<std::array<char, kBoardSize>, kBoardSize> CellLetters = BlankLetters();
    std::array<std::array<std::int32_t, kBoardSize>, kBoardSize> CellMarks{};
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
