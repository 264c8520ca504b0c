#include "platform/Process.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <fcntl.h>
#include <unistd.h>

namespace pivro {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Saves under way, and the first end signal that came during one (0: none). Both sides work
// in the same order, store then look: the handler notes its signal then looks for a save, the
// save's end takes itself off then looks for a signal, so at least one of them sees the other
// and the signal is never lost.
std::atomic<int> savesUnderWay{0};
std::atomic<int> heldSignal{0};

// Ends the process by signal, as the signal's own default would have.
void EndBy(int signal) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    ::raise(signal);  // in the handler, delivered as it returns; elsewhere at once
}

void OnEndSignal(int signal) {
    int none = 0;
    heldSignal.compare_exchange_strong(none, signal);
    if (savesUnderWay.load() == 0) EndBy(signal);
}

} // namespace

const char* const kOutOfMemoryMessage = "pivro : la mémoire manque ; le jeu s'arrête.";

namespace {

[[noreturn]] void EndOnUncaught() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            // Written as it is: nothing more may be allocated now.
            const std::size_t length = std::strlen(kOutOfMemoryMessage);
            if (::write(STDERR_FILENO, kOutOfMemoryMessage, length) == ssize_t(length)) {
                [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, "\n", 1);
            }
            ::_exit(1);
        } catch (...) {
        }
    }
    std::abort();
}

} // namespace

void EndPlainlyWithoutMemory() { std::set_terminate(EndOnUncaught); }

void OpenStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is fd itself, since those below it are open by now.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened < 0) return;  // no /dev/null to be had: nothing better to put there
        if (opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void IgnoreWriteFailureSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

void HoldEndSignalsDuringSaves() {
    for (const int signal : kEndSignals) {
        struct sigaction was {};
        if (::sigaction(signal, nullptr, &was) != 0 || was.sa_handler == SIG_IGN) continue;
        struct sigaction hold {};
        hold.sa_handler = OnEndSignal;
        sigemptyset(&hold.sa_mask);
        for (const int other : kEndSignals) sigaddset(&hold.sa_mask, other);
        hold.sa_flags = SA_RESTART;  // a write or a wait interrupted goes on
        ::sigaction(signal, &hold, nullptr);
    }
}

EndSignalsHeld::EndSignalsHeld() { savesUnderWay.fetch_add(1); }

EndSignalsHeld::~EndSignalsHeld() {
    if (savesUnderWay.fetch_sub(1) != 1) return;
    if (const int signal = heldSignal.load()) EndBy(signal);
}

} // namespace pivro
