/*
 * Starts pthreads with an explicit stack size. A body travels to its thread as a heap-allocated
 * function, which RunBody takes over and frees. While started_ is true the thread still has to be
 * joined or detached, and either call clears it.
 */
#include "platform/Threads.h"

#include <memory>
#include <sys/resource.h>

namespace pivro {
namespace {

void* RunBody(void* argument) {
    const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
    (*body)();
    return nullptr;
}

} // namespace

void GiveThreadsTheirStack() {
    pthread_attr_t defaults;
    if (pthread_getattr_default_np(&defaults) != 0) return;
    std::size_t size = 0;
    // A default that is already larger is kept, never cut down.
    if (pthread_attr_getstacksize(&defaults, &size) == 0 && size < kThreadStackBytes &&
        pthread_attr_setstacksize(&defaults, kThreadStackBytes) == 0)
        pthread_setattr_default_np(&defaults);
    pthread_attr_destroy(&defaults);
}

int RunOnFullStack(const std::function<int()>& body) {
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= kThreadStackBytes)
        return body();
    int status = -1;
    // Capturing locals by reference holds because Join returns before status is read or the frame
    // ends.
    Thread thread([&] { status = body(); });
    if (!thread.Started()) return -1;
    thread.Join();
    return status;
}

Thread::Thread(std::function<void()> body) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    auto* argument = new std::function<void()>(std::move(body));
    started_ = pthread_attr_setstacksize(&attributes, kThreadStackBytes) == 0 &&
               pthread_create(&thread_, &attributes, RunBody, argument) == 0;
    pthread_attr_destroy(&attributes);
    // Once a thread exists, RunBody owns the function and may already have freed it.
    if (!started_) delete argument;
}

Thread::~Thread() { Join(); }

void Thread::Join() {
    if (!started_) return;
    pthread_join(thread_, nullptr);
    started_ = false;
}

void Thread::Detach() {
    if (!started_) return;
    pthread_detach(thread_);
    // Makes the destructor's Join return at once instead of waiting.
    started_ = false;
}

} // namespace pivro
