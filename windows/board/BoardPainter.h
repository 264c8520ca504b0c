// The board picture: tiles, grid, red cells, yellow discs, letters and the row arrow,
// drawn from the game state onto an image of the client area's size.
#pragma once

#include "base/DesignColours.h"
#include "base/GameParameters.h"
#include "game/GameState.h"

#include <QColor>
#include <QImage>
#include <optional>

namespace pivro {

struct BoardBitmaps {
    const QImage& arrow;       // FLECHE, stretched with its proportions; its bottom-left pixel's colour is not drawn
    const QImage& background;  // FOND, laid as tiles
};

namespace BoardColours {
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kSkyBlue = kDesignSkyBlue;
constexpr QRgb kRed = kDesignRed;
constexpr QRgb kYellow = kDesignYellow;
} // namespace BoardColours

// Paints the whole picture onto image (Format_RGB32), whose size is the client size times
// scale, the screen's device pixel ratio, rounded to whole pixels: BoardGeometry works in the
// client area's device-independent pixels and the picture is drawn at the screen's
// resolution. At a whole ratio each device-independent pixel of the tiles and the grid is a
// block of scale × scale device pixels; at any ratio every line of the grid has one width and
// every cell one size, and letters, discs and the arrow are drawn at full resolution.
// letterColour is DesignPalette's window-text colour. The image's own device pixel ratio must be 1: the painter would scale by it.
// A null image (its memory not had) is left as it is.
void PaintBoard(QImage& image, const GameParameters& params, const GameState& state, const BoardBitmaps& bitmaps,
                QColor letterColour = Qt::black, double scale = 1);

// The board picture kept from one paint to the next, drawn again only when something it
// shows has changed: the cells, the arrow's row, the board's size in cells, the picture's
// size or scale, the letters' colour or the bitmaps. Most paints of the game window (the
// proposal field's cursor blinking, a label, a notice moved over it) then only copy it.
class BoardPicture {
public:
    // The picture for these inputs: pixels is the client size times the screen's scale,
    // drawn with PaintBoard's scale; without bitmaps (none loaded) it is white. Null when the
    // memory for it, or for drawing it, cannot be had: the next call tries again.
    const QImage& Update(const GameParameters& params, const GameState& state, const BoardBitmaps& bitmaps,
                         QSize pixels, double scale, QColor letterColour);
    const QImage& Image() const { return image_; }
    // How many times the picture has been drawn, for tests and measurements.
    int Renders() const { return renders_; }

private:
    // Everything PaintBoard reads. Cells beyond the board are included: they change only
    // when a question begins, which redraws the board anyway.
    struct Inputs {
        std::int32_t wordLength, rowCount, currentRow;
        decltype(GameState::CellLetters) letters;
        decltype(GameState::CellMarks) marks;
        QSize pixels;
        double scale;
        QRgb letterColour;
        qint64 arrow, background;
        bool operator==(const Inputs&) const = default;
    };

    QImage image_;
    std::optional<Inputs> drawn_;
    int renders_ = 0;
};

} // namespace pivro
