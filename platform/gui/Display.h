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

// The window system the program runs on when the player names none (no "-platform" argument,
// no QT_QPA_PLATFORM): "xcb" on a GNOME session on Wayland that offers an X server (Xwayland),
// else nothing, leaving the choice to the toolkit. On GNOME's compositor (mutter 43) a Wayland
// window of the toolkit cannot be placed, is never centred over the window it belongs to and
// gets the toolkit's own title bar, with minimise and maximise boxes whatever the window asks
// for; as an X11 window it is placed, framed and kept above its opener by the window manager,
// as on every X11 desktop. desktops: XDG_CURRENT_DESKTOP, a list separated by colons.
const char* SessionPlatform(bool platformNamed, const char* sessionType, const char* desktops, bool x11Display);

// Asks the toolkit for SessionPlatform's choice, if any, when an X server answers.
void ChooseSessionPlatform(int argc, const char* const argv[]);

} // namespace pivro
