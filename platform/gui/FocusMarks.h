// Focus marks that a player sees on every ground the windows are painted in (yellow, red,
// the board's picture, white): the toolkit's own marks are a thin tinted line, lost on the
// yellow and red grounds. The style draws every mark as a solid line in black or white,
// whichever stands out more from the colour it is drawn on, inside the control.
#pragma once

namespace pivro {

// Gives the application the platform's style with these focus marks; the rest of what it
// draws is unchanged. Call once the application exists, before the windows are created.
void InstallFocusMarks();

} // namespace pivro
