// Runs a piece of a test in a child process: for limits that must not touch the test program
// itself (file size, memory, capabilities) and for calls that may block or end the process.
#pragma once

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace pivro {

// The child's exit code (0..255); -N when signal N ended it; kChildTimedOut when it was still
// running after timeoutMs and had to be killed.
constexpr int kChildTimedOut = -1000;

inline int RunInChild(const std::function<int()>& body, int timeoutMs = 10000) {
    const pid_t child = fork();
    if (child < 0) return -2000;
    if (child == 0) _exit(body());  // _exit: no test-framework clean-up runs twice
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return kChildTimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace pivro
