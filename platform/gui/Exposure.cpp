#include "platform/gui/Exposure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

bool WaitUntilExposed(QWindow* window, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QTimer wake;  // so that the last wait ends at the deadline even if no event comes
    wake.setSingleShot(true);
    wake.start(timeoutMs);
    while (!window->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return window->isExposed();
}

void AfterFirstPaint(QWidget* window, std::function<void()> action) {
    window->installEventFilter(new FirstPaintAction(window, std::move(action)));
}

} // namespace pivro
