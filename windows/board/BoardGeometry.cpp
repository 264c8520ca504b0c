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

BoardGeometry ComputeBoardGeometry(int W, int H, int n, int r, int currentRow, int arrowW, int arrowH, int tileW, int tileH) {
    BoardGeometry g{};
    // Room for n + 2 cells across (the board and one cell each side, the arrow in the left
    // one) and for r rows in the band between the labels and the proposal row.
    const double a = static_cast<double>(W - 20) / (n + 2);
    const double b = static_cast<double>(H - 200) / r;
    g.c = Nearest(Smaller(a, b));
    g.L = Half(W - n * g.c);
    g.R = g.L + n * g.c;
    g.T = Half((H - 200) - r * g.c) + 73;
    g.B = g.T + r * g.c;
    g.fontHeight = g.c - 14;
    g.g = Nearest(g.c * (1.0 - static_cast<double>(arrowH) / arrowW) / 2.0);
    g.arrow = {g.L - g.c, g.T + currentRow * g.c + g.g, g.L, g.T + (currentRow + 1) * g.c - g.g};
    g.tx = Nearest(static_cast<double>(W) / tileW);
    g.ty = Nearest(static_cast<double>(H) / tileH);
    return g;
}

} // namespace pivro
