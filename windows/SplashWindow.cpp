#include "windows/SplashWindow.h"

#include "base/DesignColours.h"
#include "base/Version.h"
#include "platform/gui/Exposure.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Palette.h"
#include "platform/gui/Placement.h"
#include "platform/gui/StartupMarks.h"

#include <QApplication>
#include <QPainter>
#include <QWindow>

namespace pivro {
namespace {
constexpr QSize kClientSize(350, 161);
constexpr int kBevel = 10;  // raised outer bevel of the panel
// A window manager that never shows the splash delays the loading no longer than this.
constexpr int kExposeTimeoutMs = 500;
} // namespace

SplashWindow::SplashWindow() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("SplashWindow");
    setWindowTitle(kProgramName);
    setFixedSize(kClientSize);
    setPalette(DesignPalette(QColor::fromRgb(kDesignYellow)));  // covered by the red panel
    // No icon: it has no title bar, and task bars and window lists leave splash windows out.
    // Marked as having one of its own, it is not sent the program's icon either when that is
    // set while it is up (the pictures at every size, some 100 KB, for the window manager to read).
    setAttribute(Qt::WA_SetWindowIcon);
    CentreOnScreen(this);
}

QFont SplashWindow::PaintedCaptionFont() const {
    return QFont(PixelFont("Comic Sans MS", 19).resolve(font()), this);
}

void SplashWindow::ShowAndPaint(const std::vector<std::function<void()>>& meanwhile) {
    StartupMark("splash-made");
    show();
    StartupMark("splash-show");
    // Let the window system map it, then paint it now: no event loop runs during the loading.
    WaitUntilExposed(windowHandle(), kExposeTimeoutMs, meanwhile);
    StartupMark("splash-exposed");
    // The toolkit paints a window as it is exposed; painting it again would only send the
    // same picture to the window system twice.
    if (!painted_) repaint();
    QApplication::processEvents();
}

void SplashWindow::paintEvent(QPaintEvent*) {
    painted_ = true;
    QPainter p(this);
    const QRect all = rect();
    p.fillRect(all, QColor::fromRgb(kDesignRed));  // a red panel over the whole window
    // Raised bevel: light on the top and left edges, shadow on the bottom and right. Each
    // ring's four one-pixel lines are filled as rectangles, the shadow over the light where
    // they meet (stroking them as lines costs some twenty times as much).
    const QColor light(255, 255, 255), shadow(128, 128, 128);
    const int w = all.width(), h = all.height();
    for (int i = 0; i < kBevel; ++i) {
        p.fillRect(i, i, w - 2 * i, 1, light);
        p.fillRect(i, i, 1, h - 2 * i, light);
        p.fillRect(i, h - 1 - i, w - 2 * i, 1, shadow);
        p.fillRect(w - 1 - i, i, 1, h - 2 * i, shadow);
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(PaintedCaptionFont());
    p.drawText(all, Qt::AlignCenter, "Chargement...");
}

} // namespace pivro
