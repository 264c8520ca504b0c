// Acts on the next modal window once it is open: the way widget tests get inside a modal
// loop (a notice, a dialog's exec()).
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pivro {

// Polls until a modal window other than `except` is active, then runs action on it.
// Gives up after a few seconds so that a test never hangs, and closes the window when a check
// inside the action fails.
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
            if (!modal || modal == except) return;
            const QPointer<QWidget> window(modal);
            action(modal);
            // A check that failed inside the action returned early, before the action could
            // close the window: close it, so the test ends with its failure instead of waiting.
            if (QTest::currentTestFailed() && window && window->isVisible()) window->close();
        }
    });
    timer->start(10);
}

} // namespace pivro
