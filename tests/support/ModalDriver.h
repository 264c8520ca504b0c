// Acts on the next modal window once it is open: the way widget tests get inside a modal
// loop (a notice, a dialog's exec()).
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pivro {

// Polls until a modal window other than `except` is active, then runs action on it.
// Gives up after a few seconds so that a test never hangs.
inline void WhenModal(std::function<void(QWidget*)> action, QWidget* except = nullptr) {
    // Owned by the application, so a poll still pending when a test ends is freed with it.
    auto* timer = new QTimer(qApp);
    QElapsedTimer elapsed;
    elapsed.start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((modal && modal != except && modal->isVisible()) || elapsed.elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            if (modal && modal != except) action(modal);
        }
    });
    timer->start(10);
}

} // namespace pivro
