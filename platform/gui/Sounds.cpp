#include "platform/gui/Sounds.h"

#include <QApplication>
#include <alsa/asoundlib.h>
#include <canberra.h>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace pivro {
namespace {

// Sounds waiting while one plays; more are dropped. A sound device that blocks (a stalled
// sound server, an output nobody reads) holds the player on one sound: the notices still open
// and answer, only their sounds are lost.
constexpr std::size_t kMaxWaiting = 2;

// The sound library's own messages (a machine without a sound card gets several lines per
// sound) would go to standard error: a missing device stays silent, and the beep stands in.
void QuietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

// Plays the notices' sounds on a thread of its own, so that no sound device, however slow or
// stuck, ever holds the user-interface thread.
class SoundPlayer {
public:
    static SoundPlayer& Instance() {
        // Never destroyed, and its thread never joined: the thread may be stuck in the device
        // for good, and the program must still end.
        static auto* player = new SoundPlayer;
        return *player;
    }

    void Offer(const char* event) {
        {
            const std::lock_guard lock(mutex_);
            if (waiting_.size() >= kMaxWaiting) return;
            waiting_.push_back(event);
        }
        wake_.notify_one();
    }

private:
    SoundPlayer() { std::thread([this] { Run(); }).detach(); }

    void Run() {
        snd_lib_error_set_handler(QuietSoundLibrary);
        ca_context* context = nullptr;
        if (ca_context_create(&context) == CA_SUCCESS)
            ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Pivro", nullptr);
        else
            context = nullptr;
        for (;;) {
            const char* event = Next();
            if (!context || ca_context_play(context, 0, CA_PROP_EVENT_ID, event, nullptr) != CA_SUCCESS) Beep();
        }
    }

    const char* Next() {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !waiting_.empty(); });
        const char* event = waiting_.front();
        waiting_.pop_front();
        return event;
    }

    // The toolkit's beep belongs to the user-interface thread: it is asked for there.
    static void Beep() {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<const char*> waiting_;
};

} // namespace

void PlayNoticeSound(NoticeSound sound) {
    if (sound == NoticeSound::None) return;
    SoundPlayer::Instance().Offer(sound == NoticeSound::Error ? "dialog-error" : "dialog-information");
}

} // namespace pivro
