#include "platform/gui/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pivro {
namespace {

// The frame most recently seen around one of the program's windows. A window manager frames
// all of a program's ordinary windows alike, so it is the best guess for the next one.
QMargins g_lastFrame;
bool g_frameSeen = false;

// The frame the window manager draws around a window: zero when it draws none, or has not
// framed the window yet.
QMargins FrameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry(), client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

bool HasFrame(const QWidget* window) {
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// Before any window has been framed: a thin border and a title bar a little taller than the
// title's font, as most window managers draw them. A wrong guess is put right once the real
// frame is known, at the cost of a small move as the first window appears.
QMargins GuessedFrame() {
    if (g_frameSeen) return g_lastFrame;
    const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).height() + 6;
    return {1, title, 1, 1};
}

QRect CentredFrame(const QWidget* window, const QMargins& frame) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    QRect r(QPoint(), window->size().grownBy(frame));
    if (screen) r.moveCenter(screen->availableGeometry().center());
    return r;
}

// Waits until the window manager has framed the window, then moves the frame to the middle if
// the guess it was placed with was wrong.
class CentreWhenFramed : public QObject {
public:
    explicit CentreWhenFramed(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (watched != window_ || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)) return false;
        const QMargins frame = FrameMargins(window_);
        if (!window_->isVisible() || frame.isNull()) return false;
        g_lastFrame = frame;
        g_frameSeen = true;
        window_->removeEventFilter(this);  // before moving: the move sends an event of its own
        deleteLater();
        const QPoint wanted = CentredFrame(window_, frame).topLeft();
        if (window_->frameGeometry().topLeft() != wanted) window_->move(wanted);
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void CentreOnScreen(QWidget* window) {
    if (!HasFrame(window)) {
        window->move(CentredFrame(window, {}).topLeft());
        return;
    }
    const QMargins known = FrameMargins(window);
    if (!known.isNull()) {  // framed already: a window's position is its frame's
        window->move(CentredFrame(window, known).topLeft());
        return;
    }
    const QMargins guess = GuessedFrame();
    const QPoint corner = CentredFrame(window, guess).topLeft();
    // A window not created yet takes the point as its frame's corner and the window manager
    // frames it there; one already created but not framed is placed by its client area.
    if (window->testAttribute(Qt::WA_WState_Created)) window->move(corner + QPoint(guess.left(), guess.top()));
    else window->move(corner);
    static const char* const kWatched = "pivroCentreWhenFramed";
    if (!window->property(kWatched).toBool()) {
        window->setProperty(kWatched, true);
        window->installEventFilter(new CentreWhenFramed(window));
    }
}

void CentreOnFirstShowing(QWidget* window) {
    static const char* const kPlaced = "pivroPlaced";
    if (window->property(kPlaced).toBool()) return;
    window->setProperty(kPlaced, true);
    CentreOnScreen(window);
}

} // namespace pivro
