/*
 * Stores each notice before the optional hook runs with it.
 */
#include "game/headless/RecordingNotices.h"

namespace pivro {

void RecordingNotices::Present(const Notice& notice) {
    shown.push_back(notice);
    if (onPresent) onPresent(notice);
}

} // namespace pivro
