// The board in words, for screen readers: one sentence per row.
#pragma once

#include "base/GameParameters.h"
#include "game/GameState.h"

#include <string>

namespace pivro {

// "Ligne 2 : T bien placée, A bien placée, vide, L bien placée, E bien placée" (UTF-8).
// A letter the answer does not hold reads "R absente"; one found elsewhere "B mal placée".
std::string DescribeRow(const GameParameters& params, const GameState& state, int row);

// The rows a screen reader is offered: those played so far and, while a question waits for a
// proposal, the one the arrow points at. Once a question is won the arrow stands beside the
// next, empty row until the next question is drawn, but no proposal goes there.
int DescribedRowCount(const GameParameters& params, const GameState& state, bool questionOpen);

} // namespace pivro
