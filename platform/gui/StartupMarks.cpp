#include "platform/gui/StartupMarks.h"

#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace pivro {
namespace {

bool Enabled() {
    static const bool enabled = std::getenv("PIVRO_STARTUP_MARKS") != nullptr;
    return enabled;
}

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, const char* label) : QObject(window), label_(label) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            StartupMark(label_);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    const char* label_;
};

} // namespace

void StartupMark(const char* label) {
    if (!Enabled()) return;
    // The monotonic clock, which the benchmark reads too as it starts the program, and the
    // processor time the program has used, which the machine's load does not stretch.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::fprintf(stderr, "startup-mark %lld %s %lld\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()), label,
                 static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000);
}

void MarkFirstPaint(QWidget* window, const char* label) {
    if (Enabled()) window->installEventFilter(new FirstPaint(window, label));
}

} // namespace pivro
