// Tells a key's repeats (the key held down) from new presses. The toolkit's own flag is not
// enough under X11: a held key sends a release and a press at the same instant for each repeat,
// and the toolkit flags the pair only when both have already arrived together, which a busy
// program often misses. So every key event of the application is watched: a press is a repeat
// when the toolkit says so, or when it comes at the very instant of the same key's release.
// (A press is not judged by whether the key is still down: a release lost while another
// window took the focus would then turn the next real press into a repeat.)
//
// While watching, no button of any window acts on a held key: a button takes no repeat at
// all, and not the release of a key whose press went to another control. So a key held on
// a notice, or on a dialog's OK, closes it and goes no further: the main window's buttons,
// which take the focus back, do not see it.
#pragma once

class QKeyEvent;

namespace pivro {

// Starts watching the application's key events; does nothing when already watching.
void WatchKeyRepeats();

// Whether this press is a repeat of a key held down. Reliable for the events the application
// has delivered since WatchKeyRepeats(); for others, the toolkit's flag alone.
bool IsKeyRepeat(const QKeyEvent& press);

} // namespace pivro
