#include "windows/board/BoardGeometry.h"

#include <cmath>
#include <limits>

namespace pivro {

int Nearest(double x) {
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(x);
    if (!(rounded > std::numeric_limits<int>::min() && rounded < std::numeric_limits<int>::max())) return 0;
    return static_cast<int>(rounded);
}

BoardGeometry ComputeBoardGeometry(int clientWidth, int clientHeight, int columns, int rows, int currentRow, int arrowWidth,
                                   int arrowHeight, int tileWidth, int tileHeight) {
    BoardGeometry board{};
    // Room for columns + 2 cells across (the board and one cell each side, the arrow in the
    // left one) and for the rows in a band 200 pixels shorter than the client area, 73 pixels
    // down: under the labels and above the proposal row.
    const double widthPerCell = static_cast<double>(clientWidth - 20) / (columns + 2);
    const double heightPerCell = static_cast<double>(clientHeight - 200) / rows;
    board.cellSide = Nearest(Smaller(widthPerCell, heightPerCell));
    board.left = Half(clientWidth - columns * board.cellSide);
    board.right = board.left + columns * board.cellSide;
    board.top = Half((clientHeight - 200) - rows * board.cellSide) + 73;
    board.bottom = board.top + rows * board.cellSide;
    board.fontHeight = board.cellSide - 14;
    board.arrowInset = Nearest(board.cellSide * (1.0 - static_cast<double>(arrowHeight) / arrowWidth) / 2.0);
    board.arrow = {board.left - board.cellSide, board.top + currentRow * board.cellSide + board.arrowInset, board.left,
                   board.top + (currentRow + 1) * board.cellSide - board.arrowInset};
    board.lastTileColumn = Nearest(static_cast<double>(clientWidth) / tileWidth);
    board.lastTileRow = Nearest(static_cast<double>(clientHeight) / tileHeight);
    return board;
}

} // namespace pivro
