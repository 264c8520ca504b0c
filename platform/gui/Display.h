// Whether the program has a display to open its windows on.
#pragma once

#include <string>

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

// What keeps the toolkit from starting, as the one line to print, or nothing when it can be
// tried. A platform named by "-platform" or QT_QPA_PLATFORM (a list separated by ';', each name
// perhaps followed by ':' and its options) must be one of the installed platform plugins, as
// the toolkit looks for them, named in any case; otherwise the toolkit aborts with a core dump.
// Then a display must be reachable (CanOpenDisplay).
std::string PlatformProblem(int argc, const char* const argv[]);

// Made just before the application object: until Started, a platform that is found but fails
// to start (eglfs without a DRM device, an EGL platform without EGL), which the toolkit ends
// with an abort and a core dump, ends the program with one line naming it and exit status 1
// instead. Started, once the application object exists, ends it the same way when the
// platform has no screen at all (linuxfb without a frame buffer, whose first window would
// abort).
class PlatformStartWatch {
public:
    PlatformStartWatch(int argc, const char* const argv[]);
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch&) = delete;
    PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;
    void Started();

private:
    bool watching_ = true;
};

} // namespace pivro
