// The board picture: tiles, grid, red cells, yellow discs, letters and the row arrow,
// drawn from the game state onto an image of the client area's size.
#pragma once

#include "game/GameParameters.h"
#include "game/GameState.h"

#include <QColor>
#include <QImage>

namespace pivro {

struct BoardBitmaps {
    const QImage& arrow;       // FLECHE; its bottom-left pixel's colour is not drawn
    const QImage& background;  // FOND, laid as tiles
    QSize arrowProportions{107, 91};  // the hidden picture the arrow's proportions come from
};

namespace BoardColours {
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kSkyBlue = 0xFFA6CAF0;  // 166, 202, 240
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kYellow = 0xFFFFFF00;
} // namespace BoardColours

// Paints the whole picture onto image (Format_RGB32), whose size is the client size times
// scale: the design's geometry works in client pixels, each drawn as scale × scale device
// pixels. letterColour is the window-text colour.
void PaintBoard(QImage& image, const GameParameters& params, const GameState& state, const BoardBitmaps& bitmaps,
                QColor letterColour = Qt::black, int scale = 1);

} // namespace pivro
