// The floor of the start-up benchmark: the least a program with a splash window can do before
// its main window is on the screen. It maps a 350 × 161 frameless splash window, waits until
// the window system has exposed it, paints it, then hides it and shows a 443 × 394 window
// with a line of text.
#include "platform/gui/StartupMarks.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class Splash : public QWidget {
public:
    Splash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
        setWindowTitle("Floor");
        setFixedSize(350, 161);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::red);
        p.drawText(rect(), Qt::AlignCenter, "Chargement...");
    }
};

} // namespace

int main(int argc, char* argv[]) {
    pivro::StartupMark("main");
    QApplication app(argc, argv);
    pivro::StartupMark("application");
    auto* splash = new Splash;
    splash->show();
    pivro::StartupMark("splash-show");
    bool late = false;
    QTimer::singleShot(500, [&late] { late = true; });  // never wait longer than that
    while (!splash->windowHandle()->isExposed() && !late) app.processEvents(QEventLoop::WaitForMoreEvents);
    pivro::StartupMark("splash-exposed");
    splash->repaint();
    pivro::StartupMark("splash-painted");

    QWidget window;
    window.setWindowTitle("Floor");
    auto* label = new QLabel("Version 3.3", &window);
    label->move(8, 364);
    window.setFixedSize(443, 394);
    pivro::MarkFirstPaint(&window, "shown");
    splash->close();
    delete splash;
    window.show();
    return app.exec();
}
