#include "platform/gui/Placement.h"

#include "platform/gui/Fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace pivro {

int TitleBarHeight(const QFontMetrics& titleFont) { return titleFont.height() + kTitleBarPadding; }

QFont GuessedTitleFont() { return QApplication::font("QMdiSubWindowTitleBar"); }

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
    return {1, TitleBarHeight(QFontMetrics(GuessedTitleFont())), 1, 1};
}

// The screen's available area in the toolkit's pixels. At a fractional scale its size is
// rounded, and its last row and column may stand partly past the screen's edge: they are left
// out, so that a frame placed inside the area is inside the screen.
QRect AvailableArea(const QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    const double ratio = screen->devicePixelRatio();
    if (ratio == std::floor(ratio)) return area;
    return area.adjusted(0, 0, -1, -1);
}

bool Resizable(const QWidget* window) { return window->minimumSize() != window->maximumSize(); }

QRect CentredFrame(const QWidget* window, const QMargins& frame) {
    const QRect area = AvailableArea(window);
    const QSize size = window->size().grownBy(frame);
    if (area.isEmpty()) return QRect(QPoint(), size);
    return PlaceFrame(size, area);
}

// A window that can be resized is made no larger than the screen leaves room for.
void FitOnScreen(QWidget* window, const QMargins& frame) {
    const QRect area = AvailableArea(window);
    if (!Resizable(window) || area.isEmpty()) return;
    const QSize fitted = FitClient(window->size(), frame, area, MaximisedShare());
    if (fitted != window->size()) window->resize(fitted);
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
        FitOnScreen(window_, frame);
        const QPoint wanted = CentredFrame(window_, frame).topLeft();
        if (window_->frameGeometry().topLeft() != wanted) window_->move(wanted);
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

QRect PlaceFrame(QSize frame, const QRect& area) {
    QRect r(QPoint(), frame);
    r.moveCenter(area.center());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

QSize FitClient(QSize wanted, const QMargins& frame, const QRect& area, double maximisedShare) {
    const QSize room = area.size().shrunkBy(frame);
    QSize fitted = wanted.boundedTo(room.expandedTo(QSize(1, 1)));
    if (fitted == wanted || maximisedShare >= 1.0) return fitted;
    const QSize frameSize = fitted.grownBy(frame);
    const double limit = maximisedShare * area.width() * area.height();
    if (double(frameSize.width()) * frameSize.height() <= limit) return fitted;
    // The widest frame of this height whose area stays under the limit.
    const int frameWidth = static_cast<int>(std::ceil(limit / frameSize.height())) - 1;
    fitted.setWidth(std::max(1, frameWidth - frame.left() - frame.right()));
    return fitted;
}

double MaximisedShare() {
    constexpr double kMutterShare = 0.8;
    const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
    return desktops.contains("GNOME") ? kMutterShare : 1.0;
}

void CentreOnScreen(QWidget* window) {
    if (!HasFrame(window)) {
        window->move(CentredFrame(window, {}).topLeft());
        return;
    }
    const QMargins known = FrameMargins(window);
    if (!known.isNull()) {  // framed already: a window's position is its frame's
        FitOnScreen(window, known);
        window->move(CentredFrame(window, known).topLeft());
        return;
    }
    const QMargins guess = GuessedFrame();
    FitOnScreen(window, guess);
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

void PrepareFrameGuess() {
    if (!g_frameSeen) LoadFont(GuessedTitleFont());
}

void CentreOnFirstShowing(QWidget* window) {
    static const char* const kPlaced = "pivroPlaced";
    if (window->property(kPlaced).toBool()) return;
    window->setProperty(kPlaced, true);
    CentreOnScreen(window);
}

} // namespace pivro
