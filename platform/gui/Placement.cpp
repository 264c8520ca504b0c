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

} // namespace pivro
