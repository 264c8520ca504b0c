#include "platform/gui/Transient.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace pivro {

namespace {

void SetTransientFor(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWidget* parent = window->parentWidget();
    if (!x11 || !parent || !window->isVisible() || !window->testAttribute(Qt::WA_WState_Created)) return;
    const auto parentId = static_cast<xcb_window_t>(parent->window()->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parentId);
    xcb_flush(x11->connection());
}

class TransientOnShow : public QObject {
public:
    explicit TransientOnShow(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is mapped: the property is set just after.
        if (watched == window_ && event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, [this] { SetTransientFor(window_); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

void KeepAboveParentOnX11(QWidget* window) {
    if (QGuiApplication::platformName() != "xcb") return;
    window->installEventFilter(new TransientOnShow(window));
}

} // namespace pivro
