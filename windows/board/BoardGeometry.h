// Where the board, its cells and the arrow go for a given client size: pure arithmetic,
// checked by tests before any pixel is drawn.
#pragma once

namespace pivro {

// The integer nearest to x, halves to the even one (50.5 → 50, 79.5 → 80): the board's sizes
// are rounded so, and a window whose cell comes out exactly halfway between two sizes must get
// the same board on every run (the scenarios compute it with Python's round, which does the
// same). 0 for a value no int holds, or not a number.
int Nearest(double x);
// Half of an integer, as the board is centred: truncated toward zero, so that a board wider
// than its window (a negative margin) stands as far out on both sides (Half(-3) = -1).
constexpr int Half(int x) { return x / 2; }
// The room that limits a cell, across or down: b when the two are equal.
constexpr double Smaller(double a, double b) { return b <= a ? b : a; }

struct Rect {
    int left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};

struct BoardGeometry {
    int cellSide;                  // from one line of the grid to the next
    int left, right, top, bottom;  // the board's edges: left and top its first pixels, right and bottom one past its last
    int fontHeight;                // letters' full character-cell height, cellSide - 14
    int arrowInset;                // the arrow's room above and below it in its cell, which keeps its proportions
    Rect arrow;                    // the stretched arrow, beside row CurrentRow
    int lastTileColumn, lastTileRow;  // tiles laid from 0 to these, both included: enough to cover the client area
};

// The sizes of the arrow picture (FLECHE), whose proportions the arrow keeps in its cell, and
// of the background tile (FOND). The painter takes them from the pictures themselves; these
// serve where the pictures are not at hand (the cells for screen readers, tests).
constexpr int kArrowPictureWidth = 107;
constexpr int kArrowPictureHeight = 91;
constexpr int kTileWidth = 80;
constexpr int kTileHeight = 80;

// For a client area of this size and a board of columns by rows; arrowWidth, arrowHeight: the
// arrow picture's size (its proportions); tileWidth, tileHeight: the background tile's size.
BoardGeometry ComputeBoardGeometry(int clientWidth, int clientHeight, int columns, int rows, int currentRow,
                                   int arrowWidth = kArrowPictureWidth, int arrowHeight = kArrowPictureHeight,
                                   int tileWidth = kTileWidth, int tileHeight = kTileHeight);

} // namespace pivro
