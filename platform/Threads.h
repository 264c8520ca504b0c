// The program's threads, each with the stack it needs whatever stack limit the process was
// started with. A thread made without a size of its own gets its stack from the soft stack
// limit (ulimit -s): at 64 KiB, the font configuration's XML parsing overflows it.
#pragma once

#include <cstddef>
#include <functional>
#include <pthread.h>

namespace pivro {

// The stack of each thread the program starts: what every thread gets under the usual limit of
// 8 MiB. Only the pages a thread touches are ever used.
inline constexpr std::size_t kThreadStackBytes = std::size_t{8} << 20;

// Makes kThreadStackBytes the stack of the threads made from now on without a size of their own
// (the toolkit's, the libraries'), when the stack limit gives them less. Run at start-up, before
// any thread is made.
void GiveThreadsTheirStack();

// Runs body on a stack of at least kThreadStackBytes and gives what it returns: on the calling
// thread when the stack limit lets the process's first thread grow that far, otherwise on a
// thread of that size while the calling one waits (its stack cannot be made larger than the
// limit it was started with). The program runs in it, toolkit and all: at a limit of 64 KiB the
// first text the toolkit shapes overflows the first thread's stack. Made before anything of the
// toolkit runs, that thread is the toolkit's main thread. -1 when no thread can be had.
int RunOnFullStack(const std::function<int()>& body);

// A thread running body, with a stack of kThreadStackBytes. Started() is false when the system
// gives no thread (body then never runs). Joined by Join, or on destruction unless detached.
class Thread {
public:
    explicit Thread(std::function<void()> body);
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool Started() const { return started_; }
    void Join();
    // Lets it run on its own: it is never joined (a thread that may block for good).
    void Detach();

private:
    pthread_t thread_{};
    bool started_ = false;
};

} // namespace pivro
