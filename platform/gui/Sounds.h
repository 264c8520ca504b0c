// The desktop's event sounds for the notices.
#pragma once

#include "base/Notices.h"

namespace pivro {

// Starts the sound and returns at once; falls back to the plain beep when the sound
// system cannot play it. NoticeSound::None plays nothing.
void PlayNoticeSound(NoticeSound sound);

} // namespace pivro
