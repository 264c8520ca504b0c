// Whether the program has a display to open its windows on.
#pragma once

namespace pivro {

// The line printed when no display can be opened.
extern const char* const kNoDisplayMessage;

// True when a window system the toolkit will try can be reached: each one named by the
// "-platform" argument or QT_QPA_PLATFORM, or by default Wayland (when the session names one)
// and X11, is connected to and let go. Platforms other than these two are assumed to open.
// Without this check the toolkit, finding no display, aborts with a core dump and a message
// that blames the installation.
bool CanOpenDisplay(int argc, const char* const argv[]);

} // namespace pivro
