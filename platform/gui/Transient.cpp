/*
 * Ties a window to its opener through an event filter that lives as long as the window. At each
 * show the filter sets the transient parent on the native windows, and for an ordinary window
 * under X11 it also queues a direct write of the window manager's property.
 */
#include "platform/gui/Transient.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace pivro {

namespace {

void SetX11TransientFor(QWidget* window, QWidget* opener) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // This runs from the queue, so the window may be hidden again by now. The opener must already
    // be created, as winId() would otherwise create its native window.
    if (!x11 || !window->isVisible() || !opener->window()->testAttribute(Qt::WA_WState_Created)) return;
    const auto parentId = static_cast<xcb_window_t>(opener->window()->winId());
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parentId);
    // xcb only buffers the request; the flush sends it now.
    xcb_flush(x11->connection());
}

class TieOnShow : public QObject {
public:
    TieOnShow(QWidget* window, QWidget* opener) : QObject(window), window_(window), opener_(opener) {}

    // The show event comes once the native window exists and before it is mapped.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Show || !opener_) return false;
        QWindow* handle = window_->windowHandle();
        QWindow* parent = opener_->window()->windowHandle();
        if (handle && parent) handle->setTransientParent(parent);
        // The filter is the call's context, so a window destroyed first cancels it; the opener can
        // go separately and is tested again.
        if (window_->windowType() == Qt::Window && QGuiApplication::platformName() == "xcb")
            QMetaObject::invokeMethod(this, [this] { if (opener_) SetX11TransientFor(window_, opener_); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* window_;
    QPointer<QWidget> opener_;
};

} // namespace

void TieToOpener(QWidget* window, QWidget* opener) {
    if (opener) window->installEventFilter(new TieOnShow(window, opener));
}

} // namespace pivro
