// Standard icons given to buttons when their window is first shown.
#pragma once

#include <QStyle>

class QAbstractButton;

namespace pivro {

// Gives the button the style's standard icon the first time it is shown. Looking up the
// first standard icon starts the icon-theme machinery (a scan of the theme folders), which
// would otherwise cost every start-up for windows the player may never open.
void GiveStandardIconWhenShown(QAbstractButton* button, QStyle::StandardPixmap which);

} // namespace pivro
