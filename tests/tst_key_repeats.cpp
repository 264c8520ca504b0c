// Telling a held key's repeats from new presses, as the X server sends them.
#include "platform/gui/KeyRepeats.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

using namespace pivro;

namespace {

// One key event: press (P) or release (R), its time, and whether the toolkit flagged it.
struct Step {
    char kind;
    quint64 time;
    bool flagged = false;
};

// A key event for a button test: press (P) or release (R), its time, and whether it goes to
// the button (B) or to the field (F) that had the focus before it.
struct Stroke {
    char kind;
    quint64 time;
    char to;
};

} // namespace

Q_DECLARE_METATYPE(QList<Step>)
Q_DECLARE_METATYPE(QList<Stroke>)

class TestKeyRepeats : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WatchKeyRepeats(); }
    void lastPressIsARepeat_data();
    void lastPressIsARepeat();
    void buttonsActOnlyOnTheirOwnPresses_data();
    void buttonsActOnlyOnTheirOwnPresses();
};

void TestKeyRepeats::lastPressIsARepeat_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("repeat");
    QTest::newRow("a first press") << QList<Step>{{'P', 1000}} << false;
    QTest::newRow("a new press after a release") << QList<Step>{{'P', 1000}, {'R', 1100}, {'P', 1400}} << false;
    QTest::newRow("flagged by the toolkit") << QList<Step>{{'P', 1000}, {'R', 1500, true}, {'P', 1500, true}} << true;
    // X11 sends each repeat as a release and a press at the same instant; the toolkit often
    // does not flag them.
    QTest::newRow("release and press at the same instant") << QList<Step>{{'P', 1000}, {'R', 1500}, {'P', 1500}} << true;
    // The release of the first press went to no window of the program (the focus was moving to
    // a notice): the next press is a new one all the same.
    QTest::newRow("a new press after a lost release") << QList<Step>{{'P', 1000}, {'P', 1200}} << false;
    QTest::newRow("repeats after a lost release") << QList<Step>{{'P', 1000}, {'P', 1200}, {'R', 1600}, {'P', 1600}} << true;
}

void TestKeyRepeats::lastPressIsARepeat() {
    QFETCH(QList<Step>, steps);
    QFETCH(bool, repeat);
    QWidget target;
    static quint64 base = 0;
    base += 100000;  // every row far apart in time, as separate key strokes are
    bool last = false;
    for (const Step& step : steps) {
        QKeyEvent event(step.kind == 'P' ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r",
                        step.flagged);
        event.setTimestamp(base + step.time);
        QApplication::sendEvent(&target, &event);
        if (step.kind == 'P') last = IsKeyRepeat(event);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
    release.setTimestamp(base + 50000);
    QApplication::sendEvent(&target, &release);
    QCOMPARE(last, repeat);
}

void TestKeyRepeats::buttonsActOnlyOnTheirOwnPresses_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<Stroke>>("strokes");
    QTest::addColumn<int>("clicks");
    // Pressed on the button: one click, however long the key is held (each X11 repeat is a
    // release and a press at the same instant; Space clicks on release, Enter on press).
    for (const int key : {Qt::Key_Return, Qt::Key_Space}) {
        const char* name = key == Qt::Key_Return ? "Enter" : "Space";
        QTest::addRow("%s pressed on the button", name) << key << QList<Stroke>{{'P', 1000, 'B'}, {'R', 1100, 'B'}} << 1;
        QTest::addRow("%s held on the button", name)
            << key << QList<Stroke>{{'P', 1000, 'B'}, {'R', 1500, 'B'}, {'P', 1500, 'B'}, {'R', 1530, 'B'}, {'P', 1530, 'B'}, {'R', 1600, 'B'}}
            << 1;
        // The key went down on another control (a notice's OK that closed, giving the focus
        // back to this button): its repeats and its release are not for this button.
        QTest::addRow("%s held since before the button had the focus", name)
            << key << QList<Stroke>{{'P', 1000, 'F'}, {'R', 1500, 'B'}, {'P', 1500, 'B'}, {'R', 1530, 'B'}, {'P', 1530, 'B'}, {'R', 1600, 'B'}}
            << 0;
        QTest::addRow("%s released on the button", name) << key << QList<Stroke>{{'P', 1000, 'F'}, {'R', 1100, 'B'}} << 0;
        QTest::addRow("%s pressed anew once the button has the focus", name)
            << key << QList<Stroke>{{'P', 1000, 'F'}, {'R', 1100, 'B'}, {'P', 1400, 'B'}, {'R', 1500, 'B'}} << 1;
    }
}

void TestKeyRepeats::buttonsActOnlyOnTheirOwnPresses() {
    QFETCH(int, key);
    QFETCH(QList<Stroke>, strokes);
    QFETCH(int, clicks);
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* button = new QPushButton("Commencer", &window);
    button->setAutoDefault(true);  // Enter presses the focused button, as in the main window
    QSignalSpy clicked(button, &QPushButton::clicked);
    static quint64 base = 0;
    base += 100000;
    const QString text = key == Qt::Key_Return ? "\r" : " ";
    for (const Stroke& stroke : strokes) {
        QKeyEvent event(stroke.kind == 'P' ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, text);
        event.setTimestamp(base + stroke.time);
        QApplication::sendEvent(stroke.to == 'B' ? static_cast<QWidget*>(button) : field, &event);
    }
    QCOMPARE(clicked.count(), clicks);
}

QTEST_MAIN(TestKeyRepeats)
#include "tst_key_repeats.moc"
