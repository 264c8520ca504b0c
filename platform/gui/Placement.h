// Placing windows on the screen.
#pragma once

class QWidget;

namespace pivro {

// Moves a top-level window so that the window as the player sees it, its frame and title bar
// included, stands in the middle of its screen's available area. Before the window manager
// has framed the window, its frame is taken to be like the last one seen; once the real frame
// is known the window is put right if that guess was wrong.
void CentreOnScreen(QWidget* window);

// Centres the window the first time it is about to be shown; later showings leave it where
// the player left it.
void CentreOnFirstShowing(QWidget* window);

} // namespace pivro
