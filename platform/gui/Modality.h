// Keeping the open modal window the one the player deals with, whatever the window system lets
// reach the windows it blocks.
#pragma once

class QWidget;

namespace pivro {

// Whether a modal window other than this one is open: the toolkit's modal windows block every
// other window of the program.
bool BlockedByModal(const QWidget* window);

// Brings the open modal window forward with the keyboard, shown again if it was minimised.
// Does nothing when no modal window is open.
void BringModalForward();

// A close request on the window (its close box, Alt+F4, the task bar's menu) while a modal
// window blocks it closes nothing: the modal window is brought forward instead. The toolkit
// ignores such requests only when it has learnt the window is blocked; on Wayland the
// compositor lets the player reach the blocked window, and its request would close it, and
// the program with it when it is the main window.
void RefuseClosesWhileBlocked(QWidget* window);

// Program-wide, once: a blocked window that the window system activates (a click on it on
// Wayland, the task bar) hands the activation to the modal window, so that the keys typed next
// reach it; under X11 a close request on a blocked window, which the toolkit drops, brings the
// modal window forward too.
void KeepModalWindowsInFront();

} // namespace pivro
