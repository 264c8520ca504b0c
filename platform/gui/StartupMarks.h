// Time marks of the start-up, read by the start-up benchmark (bench/startup). With
// PIVRO_STARTUP_MARKS set in the environment each mark is a line
// "startup-mark <monotonic clock> <label> <processor time used>" (both in microseconds) on
// the standard error, so that the benchmark can place it against the moment it started the
// program; otherwise nothing is printed.
#pragma once

class QWidget;

namespace pivro {

void StartupMark(const char* label);

// Marks the window's first paint: the moment its first frame goes to the screen.
void MarkFirstPaint(QWidget* window, const char* label);

} // namespace pivro
