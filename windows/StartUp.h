// The start-up sequence, from the splash window to the end of the event loop.
#pragma once

namespace pivro {

class ResourceLookup;

// Shows the splash window, creates the main window (which loads the data), releases the
// splash, shows the main window and runs the event loop until it is closed or a fatal error
// asks the program to quit. The windows the main window opens are made once, hidden, right
// after its first frame. The word lists come from words.
void RunProgram(const ResourceLookup& words);

} // namespace pivro
