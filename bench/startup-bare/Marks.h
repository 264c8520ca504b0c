// The marks the start-up benchmark reads: with PIVRO_STARTUP_MARKS set, lines
// "startup-mark <monotonic clock, microseconds> <label> <processor time, microseconds>" on
// the standard error, as the game prints them; "shown" at the main window's first paint, the moment a Wayland compositor can
// first show it.
#pragma once

#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

inline void StartupMark(const char* label) {
    if (!std::getenv("PIVRO_STARTUP_MARKS")) return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "startup-mark %lld %s %lld\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()), label,
                 static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000);
}

class MarkFirstPaint : public QObject {
public:
    explicit MarkFirstPaint(QWidget* window) : QObject(window) {
        if (std::getenv("PIVRO_STARTUP_MARKS")) window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            StartupMark("shown");
            watched->removeEventFilter(this);
        }
        return false;
    }
};
