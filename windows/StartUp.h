// The start-up sequence, from the splash window to the end of the event loop.
#pragma once

namespace pivro {

class ResourceLookup;

// Shows the splash window, creates the main window Form1 (which loads the data), releases the
// splash, shows Form1 and runs the event loop until the main window is closed or a fatal error
// asks the program to quit. The other windows (Form6, Form2, Form3) are created once, hidden,
// right after the main window's first frame. The word lists come from words.
void RunProgram(const ResourceLookup& words);

// Creates Form6, Form2 and Form3 unless they exist: start-up does it after the main window's
// first frame, and whatever opens one of them before then does it first.
void CreateOtherWindows();

} // namespace pivro
