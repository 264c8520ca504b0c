// Tying a window to the one that opens it, for the window system.
#pragma once

class QWidget;

namespace pivro {

// Makes opener the window's transient parent each time the window is shown, so that no
// window manager or compositor puts the opener, which the window blocks, above it. The
// windows stay apart as widgets (neither owns the other, and neither's palette reaches the
// other). Under X11 the toolkit tells the window manager about the parent only for dialogs;
// for an ordinary window this tells it, once the window is mapped (the toolkit clears the
// property as it maps such a window). Does nothing without an opener.
void TieToOpener(QWidget* window, QWidget* opener);

} // namespace pivro
