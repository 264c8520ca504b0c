// Waiting for the window system to put a window on the screen.
#pragma once

#include <functional>
#include <vector>

class QWidget;
class QWindow;

namespace pivro {

// Runs the event loop until the window is exposed (mapped by the window system, and by the
// window manager if there is one) or timeoutMs have passed; true if it is exposed. The thread
// sleeps between events: the window manager that the wait is for may need the processor.
// Until then it may run the steps of meanwhile, in order, one at a time, each only once the
// events that came in have been handled and the window is still not exposed: work that would
// be done later anyway, and short enough (a few milliseconds) not to hold up the window much
// once it is exposed. The steps left when it is are not run.
bool WaitUntilExposed(QWindow* window, int timeoutMs, const std::vector<std::function<void()>>& meanwhile = {});

// Runs action once, as soon as the window's first paint is done and its frame handed to the
// window system: for work the first frame does not need, which would only delay it.
void AfterFirstPaint(QWidget* window, std::function<void()> action);

} // namespace pivro
