#include "platform/gui/Sounds.h"

#include "base/Version.h"
#include "platform/Threads.h"

#include <QApplication>
#include <alsa/asoundlib.h>
#include <canberra.h>
#include <condition_variable>
#include <deque>
#include <dlfcn.h>
#include <mutex>

namespace pivro {
namespace {

// Sounds waiting while one plays; more are dropped. A sound device that blocks (a stalled
// sound server, an output nobody reads) holds the player on one sound: the notices still open
// and answer, only their sounds are lost.
constexpr std::size_t kMaxWaiting = 2;

// The sound library's own messages (a machine without a sound card gets several lines per
// sound) would go to standard error: a missing device stays silent, and the beep stands in.
void QuietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

template <typename Function>
Function* Symbol(void* library, const char* name) {
    return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
}

// The event-sound library and the sound system under it, loaded by the player thread when the
// first sound is asked for rather than with the program: they and the libraries they pull in
// (Ogg Vorbis, a database, a module loader) would add to every start-up what only a notice
// needs. Missing, they leave the beep.
struct SoundLibrary {
    SoundLibrary()
        : alsa(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)),
          canberra(dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL)),
          setErrorHandler(Symbol<decltype(snd_lib_error_set_handler)>(alsa, "snd_lib_error_set_handler")),
          create(Symbol<decltype(ca_context_create)>(canberra, "ca_context_create")),
          changeProps(Symbol<decltype(ca_context_change_props)>(canberra, "ca_context_change_props")),
          play(Symbol<decltype(ca_context_play)>(canberra, "ca_context_play")) {}

    void* alsa;
    void* canberra;
    decltype(snd_lib_error_set_handler)* setErrorHandler;
    decltype(ca_context_create)* create;
    decltype(ca_context_change_props)* changeProps;
    decltype(ca_context_play)* play;
};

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
        if (!started_) {  // no thread to be had: the beep alone
            Beep();
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            if (waiting_.size() >= kMaxWaiting) return;
            waiting_.push_back(event);
        }
        wake_.notify_one();
    }

private:
    // The thread has a stack of its own size: the sound libraries, loaded on it, run on it.
    SoundPlayer() {
        Thread thread([this] { Run(); });
        started_ = thread.Started();
        thread.Detach();
    }

    void Run() {
        const SoundLibrary library;
        if (library.setErrorHandler) library.setErrorHandler(QuietSoundLibrary);
        ca_context* context = nullptr;
        if (library.create && library.changeProps && library.play && library.create(&context) == CA_SUCCESS)
            library.changeProps(context, CA_PROP_APPLICATION_NAME, kProgramName, nullptr);
        else
            context = nullptr;
        for (;;) {
            const char* event = Next();
            if (!context || library.play(context, 0, CA_PROP_EVENT_ID, event, nullptr) != CA_SUCCESS) Beep();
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

    bool started_ = false;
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
