// What a window of fixed size lets the window system do with it.
#pragma once

class QWidget;

namespace pivro {

// Keeps a window of fixed size out of the maximised state. Some title bars offer to maximise
// it all the same (on Wayland the toolkit draws its own, with a maximise box whatever the
// window's flags), and a maximised window that keeps its size breaks the compositor's rule
// that it fill the screen, which ends the program. The request is taken back at once, before
// the compositor's answer can reach the window.
void KeepUnmaximised(QWidget* window);

} // namespace pivro
