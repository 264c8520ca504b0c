// The baselines of the start-up benchmark: a bare Qt Widgets window of the main window's size
// ("Bare"), and the same window holding one line of text ("Label"), which adds what any window
// with text pays: the font configuration and the first glyphs.
#include "platform/gui/StartupMarks.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
#ifdef WITH_LABEL
    window.setWindowTitle("Label");
    auto* label = new QLabel("Version 3.3", &window);
    label->move(8, 364);
#else
    window.setWindowTitle("Bare");
#endif
    window.setFixedSize(443, 394);
    pivro::MarkFirstPaint(&window, "shown");
    window.show();
    return app.exec();
}
