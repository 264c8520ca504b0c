// What the start-up does before the main window is on the screen: no work or wait it does not
// need, and the marks the start-up benchmark reads.
#include "platform/gui/Exposure.h"
#include "platform/gui/StartupMarks.h"
#include "support/ChildProcess.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace pivro;

namespace {

double ThreadProcessorMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What StartupMark writes on the standard error in a child process, with the variable set or not.
QByteArray MarksPrinted(bool asked) {
    QTemporaryDir dir;
    const QByteArray path = (dir.path() + "/stderr").toLocal8Bit();
    const int code = RunInChild([&] {
        if (!std::freopen(path.constData(), "w", stderr)) return 2;
        if (asked) qputenv("PIVRO_STARTUP_MARKS", "1");
        else qunsetenv("PIVRO_STARTUP_MARKS");
        StartupMark("first");
        StartupMark("second");
        std::fflush(stderr);
        return 0;
    });
    if (code != 0) return "child ended with " + QByteArray::number(code);
    QFile f(QString::fromLocal8Bit(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("no output file");
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void waitForExposureSleeps();
    void waitForExposureEndsOnceExposed();
    void marksArePrintedOnlyWhenAsked();
};

// A window never shown is never exposed: the wait lasts its whole time, asleep. The event
// dispatcher wakes only for events (there are none here), not again and again to look.
void TestStartup::waitForExposureSleeps() {
    QWindow hidden;
    hidden.resize(350, 161);
    int wakes = 0;
    const auto counting = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this,
                                  [&wakes] { ++wakes; });
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = ThreadProcessorMs();
    QVERIFY(!WaitUntilExposed(&hidden, 300));
    const double cpu = ThreadProcessorMs() - cpuBefore;
    disconnect(counting);
    QVERIFY2(clock.elapsed() >= 300, qPrintable(QString("returned after %1 ms").arg(clock.elapsed())));
    const QString seen = QString("%1 wakes, %2 ms of processor time in a 300 ms wait").arg(wakes).arg(cpu);
    QVERIFY2(wakes <= 10, qPrintable(seen));
    QVERIFY2(cpu < 60, qPrintable(seen));
}

void TestStartup::waitForExposureEndsOnceExposed() {
    QWindow window;
    window.resize(350, 161);
    window.show();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(WaitUntilExposed(&window, 5000));
    QVERIFY(window.isExposed());
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString("returned after %1 ms").arg(clock.elapsed())));
}

void TestStartup::marksArePrintedOnlyWhenAsked() {
    QCOMPARE(MarksPrinted(false), QByteArray());
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    const QList<QByteArray> lines = MarksPrinted(true).split('\n');
    QCOMPARE(lines.size(), 3);  // two lines, each ended
    QCOMPARE(lines.last(), QByteArray());
    qint64 previousClock = 0;
    for (int i = 0; i < 2; ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        QCOMPARE(fields.size(), 4);
        QCOMPARE(fields[0], QByteArray("startup-mark"));
        QCOMPARE(fields[2], QByteArray(i == 0 ? "first" : "second"));
        bool clockOk = false, cpuOk = false;
        const qint64 clock = fields[1].toLongLong(&clockOk);
        fields[3].toLongLong(&cpuOk);
        QVERIFY(clockOk && cpuOk && clock >= previousClock);
        // The monotonic clock in microseconds, as the benchmark reads it when it starts a program.
        QVERIFY2(std::abs(clock - now) < 10'000'000, lines[i].constData());
        previousClock = clock;
    }
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
