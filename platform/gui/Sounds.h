// The desktop's event sounds for the notices.
#pragma once

#include "base/Notices.h"

namespace pivro {

// Hands the sound to a player thread and returns at once, whatever the sound device does; the
// plain beep stands in when the sound system cannot play it. While a sound device holds the
// player, sounds beyond a few waiting are dropped. NoticeSound::None plays nothing.
void PlayNoticeSound(NoticeSound sound);

} // namespace pivro
