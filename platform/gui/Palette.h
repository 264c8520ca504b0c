// The colours of the windows whose ground is part of their design.
#pragma once

#include <QColor>
#include <QPalette>

namespace pivro {

// The palette of a window drawn on its own ground (the main window's red, the settings
// dialog's yellow, the game window's board, the splash): black text, white fields and
// light grey buttons, as on a light desktop, with the given window colour. A dark desktop
// palette would put white text on these light grounds; every role is set, for every state,
// so nothing of the desktop's palette reaches the window or its controls.
QPalette DesignPalette(QColor window);

} // namespace pivro
