// Measuring the board's grid on a picture: the runs of black lines and sky-blue cells met
// along a row or a column of pixels.
#pragma once

#include "windows/board/BoardPainter.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <vector>

namespace pivro {

struct GridRun {
    enum Kind { Line, Cell, Other } kind;
    int start, length;
};

// The runs from the first black pixel to the last along the line of pixels starting at from
// and going step by step (one pixel right or down) as far as the image goes: black is a
// line, sky blue a cell, any other colour (a blend of the two, say) is Other.
inline std::vector<GridRun> GridRuns(const QImage& image, QPoint from, QPoint step) {
    std::vector<GridRun> runs;
    int index = 0;
    for (QPoint p = from; image.rect().contains(p); p += step, ++index) {
        const QRgb colour = image.pixel(p) | 0xFF000000u;
        const GridRun::Kind kind = colour == BoardColours::kBlack     ? GridRun::Line
                                   : colour == BoardColours::kSkyBlue ? GridRun::Cell
                                                                      : GridRun::Other;
        if (!runs.empty() && runs.back().kind == kind) ++runs.back().length;
        else runs.push_back({kind, index, 1});
    }
    while (!runs.empty() && runs.back().kind != GridRun::Line) runs.pop_back();
    std::size_t first = 0;
    while (first < runs.size() && runs[first].kind != GridRun::Line) ++first;
    runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(first));
    return runs;
}

// "line 2, cell 75, line 1, …": the runs as a failure message shows them.
inline QString Describe(const std::vector<GridRun>& runs) {
    QStringList parts;
    for (const GridRun& r : runs)
        parts << QString("%1 %2").arg(r.kind == GridRun::Line ? "line" : r.kind == GridRun::Cell ? "cell" : "other").arg(r.length);
    return parts.join(", ");
}

// The runs a grid of this many cells of side c, with lines of width w, shows: every line w
// wide but the last, which the board's outline doubles; every cell c - w wide but the last,
// which the outline narrows by w.
inline std::vector<GridRun> ExpectedGrid(int cells, int c, int w) {
    std::vector<GridRun> runs;
    for (int k = 0; k < cells; ++k) {
        runs.push_back({GridRun::Line, k * c, w});
        runs.push_back({GridRun::Cell, k * c + w, k + 1 < cells ? c - w : c - 2 * w});
    }
    runs.push_back({GridRun::Line, cells * c - w, 2 * w});
    return runs;
}

// Whether the runs are those of such a grid, wherever it starts.
inline bool IsGrid(const std::vector<GridRun>& runs, int cells, int c, int w) {
    const std::vector<GridRun> want = ExpectedGrid(cells, c, w);
    if (runs.size() != want.size()) return false;
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].kind != want[i].kind || runs[i].length != want[i].length || runs[i].start - runs[0].start != want[i].start)
            return false;
    return true;
}

} // namespace pivro
