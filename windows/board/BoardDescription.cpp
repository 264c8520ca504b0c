/*
 * Builds the French sentence for a board row from its letters and marks, and works out how many
 * rows to offer; both functions only read the state.
 */
#include "windows/board/BoardDescription.h"

#include <algorithm>

namespace pivro {

std::string DescribeRow(const GameParameters& params, const GameState& state, int row) {
    std::string text = "Ligne " + std::to_string(row + 1) + " :";
    for (int c = 0; c < params.WordLength; ++c) {
        // Both arrays are indexed by column first, then row.
        const char letter = state.CellLetters[c][row];
        const CellMark mark = state.CellMarks[c][row];
        text += c == 0 ? " " : ", ";
        if (letter == ' ') {
            text += mark == CellMark::WellPlaced ? "vide, bien placée" : "vide";
            continue;
        }
        text += letter;
        text += mark == CellMark::WellPlaced ? " bien placée" : mark == CellMark::Misplaced ? " mal placée" : " absente";
    }
    return text;
}

int DescribedRowCount(const GameParameters& params, const GameState& state, bool questionOpen) {
    // With CurrentRow 2, an open question gives 3 rows, otherwise 2; the clamp keeps the count
    // within the board once its last row is played.
    return std::clamp(state.CurrentRow + (questionOpen ? 1 : 0), 0, params.RowCount);
}

} // namespace pivro
