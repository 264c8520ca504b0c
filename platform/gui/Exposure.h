// Waiting for the window system to put a window on the screen.
#pragma once

#include <functional>

class QWidget;
class QWindow;

namespace pivro {

// Runs the event loop until the window is exposed (mapped by the window system, and by the
// window manager if there is one) or timeoutMs have passed; true if it is exposed. The thread
// sleeps between events: the window manager that the wait is for may need the processor.
bool WaitUntilExposed(QWindow* window, int timeoutMs);

// Runs action once, as soon as the window's first paint is done and its frame handed to the
// window system: for work the first frame does not need, which would only delay it.
void AfterFirstPaint(QWidget* window, std::function<void()> action);

} // namespace pivro
