// Placing windows on the screen.
#pragma once

class QWidget;

namespace pivro {

// Moves a top-level window so that it stands in the middle of the primary screen's
// available area.
void CentreOnScreen(QWidget* window);

} // namespace pivro
