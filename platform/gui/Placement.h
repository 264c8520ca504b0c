// Placing windows on the screen.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QFont;
class QFontMetrics;
class QWidget;

namespace pivro {

// Room left around the title and the boxes of a title bar: most window managers draw the bar
// this much taller than its font.
constexpr int kTitleBarPadding = 8;

// The font a window manager is guessed to draw titles in, before any window has been framed
// (and for the room a notice leaves for its title): the toolkit's own title-bar font.
QFont GuessedTitleFont();

// The height of a title bar drawn in this font, as guessed before any window has been framed;
// the bar's boxes are squares of that side.
int TitleBarHeight(const QFontMetrics& titleFont);

// Where a frame of this size goes in an area (a screen's available area): in its middle. A
// frame wider or taller than the area starts at the area's left or top edge instead, so that
// its title bar and close box stay on screen.
QRect PlaceFrame(QSize frame, const QRect& area);

// The largest client size, up to wanted, whose frame (the client area with these margins
// around it) fits the area. A client cut down to fit is also kept to a frame of at most this
// share of the area, narrowed rather than lowered (the height is what limits the board): a
// window manager that takes a window opening over more of it for one meant to be maximised
// maximises it at once, and restores it to the cut-down size.
QSize FitClient(QSize wanted, const QMargins& frame, const QRect& area, double maximisedShare = 1.0);

// The share of the work area over which the desktop's window manager maximises a window as it
// first maps it: mutter (GNOME) does so over four fifths; the others never (1).
double MaximisedShare();

// Moves a top-level window so that the window as the player sees it, its frame and title bar
// included, stands in the middle of its screen's available area (panels left out), and wholly
// inside it: a window that can be resized is first made as small as it must be to fit. Before
// the window manager has framed the window, its frame is taken to be like the last one seen;
// once the real frame is known the window is put right if that guess was wrong.
void CentreOnScreen(QWidget* window);

// Loads what that guess measures before any window has been framed (the title bar's font), so
// that placing the first window framed does not wait for it.
void PrepareFrameGuess();

// Centres the window, fitted to the screen, the first time it is about to be shown; later
// showings leave it where and as large as the player left it.
void CentreOnFirstShowing(QWidget* window);

} // namespace pivro
