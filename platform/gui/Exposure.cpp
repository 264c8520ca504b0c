#include "platform/gui/Exposure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace pivro {
namespace {

class FirstPaintAction : public QObject {
public:
    FirstPaintAction(QWidget* window, std::function<void()> action)
        : QObject(window), window_(window), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            // Queued: the paint under way ends, and its frame goes out, first.
            QMetaObject::invokeMethod(this, [this] {
                action_();
                deleteLater();
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> action_;
};

} // namespace

bool WaitUntilExposed(QWindow* window, int timeoutMs, const std::vector<std::function<void()>>& meanwhile) {
    const QDeadlineTimer deadline(timeoutMs);
    // So that each wait ends at the deadline even if no event comes. Armed again before every
    // wait: a timer may fire a little early, and a wait after it would then never end.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    auto step = meanwhile.begin();
    while (!window->isExposed() && !deadline.hasExpired()) {
        if (step != meanwhile.end()) {
            QCoreApplication::processEvents();  // what has come in, without waiting
            if (window->isExposed()) break;
            (*step++)();
            continue;
        }
        wake.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return window->isExposed();
}

void AfterFirstPaint(QWidget* window, std::function<void()> action) {
    window->installEventFilter(new FirstPaintAction(window, std::move(action)));
}

} // namespace pivro
