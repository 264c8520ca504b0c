// Painting where the window system gave no memory for a window's picture. Under an
// address-space limit (ulimit -v) the shared-memory segment of a window's picture cannot be
// mapped, and the picture made in its place may not be had either: the toolkit still sends
// the window's widgets their paint events, each painter on it fails, and a line edit drawing
// its cursor through the failed painter ends the program by SIGSEGV.
#pragma once

class QWidget;

namespace pivro {

// Watches the application's paint events: a widget whose window has no picture to paint into
// gets none, and one line says so the first time ("the window stays blank"); painting comes
// back with the memory, at the window's next paint. Does nothing when already watching.
void SkipPaintsWithoutPicture();

// Whether a widget's window has a picture its widgets can be painted into.
bool HasPaintablePicture(const QWidget& widget);

// The line printed the first time a window goes unpainted.
extern const char* const kNoPictureMessage;

} // namespace pivro
