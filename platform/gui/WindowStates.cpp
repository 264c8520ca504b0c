#include "platform/gui/WindowStates.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace pivro {

namespace {

// A Wayland compositor ends a program whose maximised window keeps another size than the one
// it was given; and the window is bound to the maximised state as soon as it hears of it,
// while a request to leave that state made before the window has shown itself maximised is
// ignored. So the window lets itself be maximised, then asks to be restored, then takes its
// own size limits back.
class Unmaximiser : public QObject {
public:
    explicit Unmaximiser(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        switch (event->type()) {
        case QEvent::Show:
            Watch(window_->windowHandle());
            break;
        case QEvent::Paint:
            if (step_ == Step::Lifted && window_->size() != window_->minimumSize()) paintedLarge_ = true;
            RestoreOnceShownMaximised();
            break;
        case QEvent::WindowStateChange:
            if (step_ == Step::Lifted && (window_->windowState() & Qt::WindowMaximized)) maximisedSeen_ = true;
            RestoreOnceShownMaximised();
            TakeLimitsBackOnceRestored();
            break;
        case QEvent::Resize:
            TakeLimitsBackOnceRestored();
            break;
        default:
            break;
        }
        return false;
    }

private:
    enum class Step { Normal, Lifted, Restoring };

    // The native window exists once the widget is first shown. Its state changes are seen as
    // the title bar asks for them, before the window system answers.
    void Watch(QWindow* handle) {
        if (!handle || handle == handle_) return;
        handle_ = handle;
        connect(handle, &QWindow::windowStateChanged, this, &Unmaximiser::StateChanged);
    }

    void StateChanged() {
        if (step_ != Step::Normal || !handle_ || !handle_->windowStates().testFlag(Qt::WindowMaximized)) return;
        step_ = Step::Lifted;
        maximisedSeen_ = paintedLarge_ = false;
        handle_->setMinimumSize(QSize(0, 0));
        handle_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    // Once the window system reports the window maximised and it has been drawn at its new
    // size (the compositor has the maximised window), it is asked to restore the window.
    void RestoreOnceShownMaximised() {
        if (step_ != Step::Lifted || !maximisedSeen_ || !paintedLarge_) return;
        step_ = Step::Restoring;
        QMetaObject::invokeMethod(this, &Unmaximiser::Restore, Qt::QueuedConnection);
    }

    void Restore() {
        if (handle_) handle_->setWindowStates(handle_->windowStates() & ~Qt::WindowMaximized);
    }

    void TakeLimitsBackOnceRestored() {
        if (step_ != Step::Restoring || (window_->windowState() & Qt::WindowMaximized) ||
            window_->size() != window_->minimumSize())
            return;
        step_ = Step::Normal;
        if (!handle_) return;
        handle_->setMinimumSize(window_->minimumSize());
        handle_->setMaximumSize(window_->maximumSize());
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
    Step step_ = Step::Normal;
    bool maximisedSeen_ = false;
    bool paintedLarge_ = false;
};

} // namespace

void KeepUnmaximised(QWidget* window) {
    window->installEventFilter(new Unmaximiser(window));
}

} // namespace pivro
