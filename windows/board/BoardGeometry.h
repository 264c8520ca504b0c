// Where the board, its cells and the arrow go for a given client size: pure arithmetic,
// checked by tests before any pixel is drawn.
#pragma once

namespace pivro {

// The integer nearest to x, a value exactly halfway going to the even one (50.5 → 50).
int Nearest(double x);
// x divided by 2, truncated toward zero (half(-1) = 0, half(-3) = -1).
constexpr int Half(int x) { return x / 2; }
// The smaller of two reals: b when b ≤ a, otherwise a.
constexpr double Smaller(double a, double b) { return b <= a ? b : a; }

struct Rect {
    int left, top, right, bottom;
    bool operator==(const Rect&) const = default;
};

struct BoardGeometry {
    int c;           // side of a cell
    int L, R, T, B;  // board edges
    int fontHeight;  // letters' full character-cell height, c - 14
    int g;           // vertical inset of the arrow in its cell
    Rect arrow;      // the stretched arrow, beside row CurrentRow
    int tx, ty;      // tiles laid: (tx + 1) columns by (ty + 1) rows
};

// The sizes of the arrow picture (FLECHE), whose proportions the arrow keeps in its cell, and
// of the background tile (FOND). The painter takes them from the pictures themselves; these
// serve where the pictures are not at hand (the cells for screen readers, tests).
constexpr int kArrowPictureWidth = 107;
constexpr int kArrowPictureHeight = 91;
constexpr int kTileWidth = 80;
constexpr int kTileHeight = 80;

// W, H: client size; n, r: columns and rows; arrowW, arrowH: the arrow picture's size
// (its proportions); tileW, tileH: the background tile's size.
BoardGeometry ComputeBoardGeometry(int W, int H, int n, int r, int currentRow, int arrowW = kArrowPictureWidth,
                                   int arrowH = kArrowPictureHeight, int tileW = kTileWidth, int tileH = kTileHeight);

} // namespace pivro
