// Project1: the start-up sequence, from the splash window to the end of the event loop.
#pragma once

namespace pivro {

class ResourceLookup;

// Shows the splash window, creates every window once (Form1, Form6, Form2, Form3), releases
// the splash and runs the event loop until the main window is closed or a fatal error asks
// the program to quit. The word lists come from words.
void Project1(const ResourceLookup& words);

} // namespace pivro
