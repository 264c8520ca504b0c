#include "platform/gui/Modality.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

namespace pivro {

namespace {

QWidget* WidgetOf(QWindow* window) {
    if (!window) return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window) return top;
    return nullptr;
}

class CloseRefusal : public QObject {
public:
    explicit CloseRefusal(QWidget* window) : QObject(window), window_(window) {}

    // Installed on the window itself, so a dialog's own ending (QDialog::done, which eats the
    // close event it sends with a filter installed after this one) never comes here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Close || !BlockedByModal(window_)) return false;
        event->ignore();
        QMetaObject::invokeMethod(qApp, &BringModalForward, Qt::QueuedConnection);
        return true;
    }

private:
    QWidget* window_;
};

// The toolkit drops an X11 close request (WM_DELETE_WINDOW) on a window it knows blocked; the
// request is seen here first, and brings the modal window forward.
class X11CloseWatcher : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32 || !Atoms() || client->type != protocols_ || client->data.data32[0] != deleteWindow_)
            return false;
        QWidget* window = QWidget::find(static_cast<WId>(client->window));
        if (window && BlockedByModal(window->window()))
            QMetaObject::invokeMethod(qApp, &BringModalForward, Qt::QueuedConnection);
        return false;  // the toolkit drops it as before
    }

private:
    bool Atoms() {
        if (protocols_ && deleteWindow_) return true;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11) return false;
        protocols_ = Intern(x11->connection(), "WM_PROTOCOLS");
        deleteWindow_ = Intern(x11->connection(), "WM_DELETE_WINDOW");
        return protocols_ && deleteWindow_;
    }

    static xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
        const auto cookie = xcb_intern_atom(connection, 1, static_cast<uint16_t>(qstrlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return atom;
    }

    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

} // namespace

bool BlockedByModal(const QWidget* window) {
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && window && modal != window->window();
}

void BringModalForward() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (modal->windowState() & Qt::WindowMinimized) modal->setWindowState(modal->windowState() & ~Qt::WindowMinimized);
    modal->raise();
    modal->activateWindow();
}

void RefuseClosesWhileBlocked(QWidget* window) {
    window->installEventFilter(new CloseRefusal(window));
}

void KeepModalWindowsInFront() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focused) {
        QWidget* window = WidgetOf(focused);
        // Queued: the activation the window system has just given is taken back once the
        // toolkit has finished handling it.
        if (window && BlockedByModal(window)) QMetaObject::invokeMethod(qApp, &BringModalForward, Qt::QueuedConnection);
    });
    if (QGuiApplication::platformName() == "xcb") {
        static X11CloseWatcher watcher;
        qApp->installNativeEventFilter(&watcher);
    }
}

} // namespace pivro
