#include "platform/gui/Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pivro {

void CentreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect r(QPoint(), window->size());
    r.moveCenter(screen->availableGeometry().center());
    window->move(r.topLeft());
}

void CentreOnFirstShowing(QWidget* window) {
    static const char* const kPlaced = "pivroPlaced";
    if (window->property(kPlaced).toBool()) return;
    window->setProperty(kPlaced, true);
    CentreOnScreen(window);
}

} // namespace pivro
