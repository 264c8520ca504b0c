#include "platform/gui/Sounds.h"

#include <QApplication>
#include <canberra.h>

namespace pivro {
namespace {

ca_context* SoundContext() {
    static ca_context* context = [] {
        ca_context* c = nullptr;
        if (ca_context_create(&c) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
        ca_context_change_props(c, CA_PROP_APPLICATION_NAME, "Pivro", nullptr);
        return c;
    }();
    return context;
}

} // namespace

void PlayNoticeSound(NoticeSound sound) {
    if (sound == NoticeSound::None) return;
    const char* event = sound == NoticeSound::Error ? "dialog-error" : "dialog-information";
    ca_context* context = SoundContext();
    if (!context || ca_context_play(context, 0, CA_PROP_EVENT_ID, event, nullptr) != CA_SUCCESS)
        QApplication::beep();
}

} // namespace pivro
