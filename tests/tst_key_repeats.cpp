// Telling a held key's repeats from new presses, as the X server sends them.
#include "platform/gui/KeyRepeats.h"

#include <QApplication>
#include <QKeyEvent>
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

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestKeyRepeats : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { WatchKeyRepeats(); }
    void lastPressIsARepeat_data();
    void lastPressIsARepeat();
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
    QTest::newRow("repeats after a lost release") << QList<Step>{{'P', 1000}, {'R', 1600}, {'P', 1600}} << true;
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

QTEST_MAIN(TestKeyRepeats)
#include "tst_key_repeats.moc"
