// Project1: the program's entry point.
#include "game/headless/RecordingNotices.h"
#include "platform/Streams.h"
#include "words/WordLists.h"

#include <QApplication>
#include <QLabel>

// The application object comes first since widgets need it, and being declared first it outlives
// the label.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    pivro::WordLists lists;
    QLabel label("Pivro");
    label.show();
    return app.exec();
}
