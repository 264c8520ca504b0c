// Telling the X11 window manager which window an ordinary window belongs above.
#pragma once

class QWidget;

namespace pivro {

// A window of the ordinary kind (not a dialog) opened from another stays above it only if
// the window manager knows the other as its parent. The toolkit says so on Wayland for every
// window with a parent, but under X11 only for dialogs; this says it for the window each time
// it is shown, once it is mapped (the toolkit clears the property as it maps an ordinary
// window). Does nothing on other window systems, or for a window without a parent.
void KeepAboveParentOnX11(QWidget* window);

} // namespace pivro
