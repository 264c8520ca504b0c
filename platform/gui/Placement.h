// Placing windows on the screen.
#pragma once

class QWidget;

namespace pivro {

// Moves a top-level window so that it stands in the middle of the primary screen's
// available area.
void CentreOnScreen(QWidget* window);

// Centres the window the first time it is about to be shown; later showings leave it where
// the player left it.
void CentreOnFirstShowing(QWidget* window);

} // namespace pivro
