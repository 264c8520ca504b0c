// What the program makes sure of before anything else: the standard descriptors open, an
// end signal kept from cutting a save short, and every thread's stack as large as it
// needs whatever the stack limit.
#include "platform/Process.h"
#include "platform/Threads.h"
#include "support/ChildProcess.h"

#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using namespace pivro;

namespace {

// What a descriptor names ("/dev/null", "pipe:[...]"), empty when it is closed.
std::string Names(int fd) {
    char target[256];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

// The size of the calling thread's stack, as the system gives it.
std::size_t OwnStackSize() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

} // namespace

class TestProcess : public QObject {
    Q_OBJECT
private slots:
    void closedStandardDescriptorsAreOpenedOnDevNull_data();
    void closedStandardDescriptorsAreOpenedOnDevNull();
    void endSignalDuringASaveWaitsForItsEnd_data();
    void endSignalDuringASaveWaitsForItsEnd();
    void uncaughtMemoryFailureEndsWithOneLine_data();
    void uncaughtMemoryFailureEndsWithOneLine();
    void threadsGetTheirStackWhateverTheDefault();
    void programRunsOnAFullStackUnderASmallLimit_data();
    void programRunsOnAFullStackUnderASmallLimit();
};

void TestProcess::closedStandardDescriptorsAreOpenedOnDevNull_data() {
    // Which of 0, 1 and 2 the program starts without (bit n for descriptor n).
    QTest::addColumn<int>("closed");
    QTest::newRow("standard error") << 0b100;
    QTest::newRow("standard input") << 0b001;
    QTest::newRow("standard output and error") << 0b110;
    QTest::newRow("all three") << 0b111;
    QTest::newRow("none") << 0b000;
}

void TestProcess::closedStandardDescriptorsAreOpenedOnDevNull() {
    // In a child: each descriptor left open is a pipe and must stay it; each closed one must be
    // /dev/null, and the next file opened must take a number past them. Exit codes: 0 right,
    // 10 + n descriptor n wrong, 20 the next file took a standard number.
    QFETCH(int, closed);
    const int outcome = RunInChild([closed] {
        int pipes[2];
        if (pipe(pipes) != 0) return 30;
        for (int fd = 0; fd <= 2; ++fd) {
            if (closed & (1 << fd)) close(fd);
            else dup2(pipes[1], fd);
        }
        close(pipes[0]);
        close(pipes[1]);
        OpenStandardStreams();
        for (int fd = 0; fd <= 2; ++fd) {
            const std::string name = Names(fd);
            const bool right = closed & (1 << fd) ? name == "/dev/null" : name.rfind("pipe:", 0) == 0;
            if (!right) return 10 + fd;
        }
        const int next = open("/dev/zero", O_RDONLY);
        return next > 2 ? 0 : 20;
    });
    QCOMPARE(outcome, 0);
}

void TestProcess::endSignalDuringASaveWaitsForItsEnd_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("duringASave");
    QTest::addColumn<bool>("ignoredAtStart");  // as under nohup
    QTest::addColumn<QByteArray>("reached");   // the steps the child reached
    QTest::addColumn<int>("outcome");
    QTest::newRow("SIGTERM during a save") << int(SIGTERM) << true << false << QByteArray("ab") << -SIGTERM;
    QTest::newRow("SIGHUP during a save") << int(SIGHUP) << true << false << QByteArray("ab") << -SIGHUP;
    QTest::newRow("SIGINT during a save") << int(SIGINT) << true << false << QByteArray("ab") << -SIGINT;
    QTest::newRow("SIGTERM outside a save") << int(SIGTERM) << false << false << QByteArray("") << -SIGTERM;
    QTest::newRow("SIGHUP ignored at start-up") << int(SIGHUP) << true << true << QByteArray("abc") << 0;
}

void TestProcess::endSignalDuringASaveWaitsForItsEnd() {
    // In a child: the signal comes while a save holds the end signals (a), the save goes on to
    // its end (b), and the process must end then, by that signal, before it goes further (c).
    // Outside a save the signal ends it at once; ignored at start-up it is ignored still.
    QFETCH(int, signal);
    QFETCH(bool, duringASave);
    QFETCH(bool, ignoredAtStart);
    QFETCH(QByteArray, reached);
    QFETCH(int, outcome);
    int steps[2];
    QCOMPARE(pipe(steps), 0);
    const auto step = [&](const char* name) { return write(steps[1], name, 1) == 1; };
    const int got = RunInChild([&] {
        if (ignoredAtStart) std::signal(signal, SIG_IGN);
        HoldEndSignalsDuringSaves();
        if (duringASave) {
            const EndSignalsHeld held;
            raise(signal);
            step("a");
            step("b");
        } else {
            raise(signal);
        }
        step("c");
        return 0;
    });
    close(steps[1]);
    char buffer[8] = {};
    const ssize_t n = read(steps[0], buffer, sizeof buffer);
    close(steps[0]);
    QCOMPARE(got, outcome);
    QCOMPARE(QByteArray(buffer, n > 0 ? int(n) : 0), reached);
}

void TestProcess::uncaughtMemoryFailureEndsWithOneLine_data() {
    QTest::addColumn<bool>("memory");  // std::bad_alloc, or another exception
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("no memory") << true << 1 << QByteArray(kOutOfMemoryMessage) + "\n";
    QTest::newRow("another exception") << false << -SIGABRT << QByteArray();
}

void TestProcess::uncaughtMemoryFailureEndsWithOneLine() {
    // In a child, an exception left uncaught (as one thrown through the toolkit's event loop):
    // a failed allocation ends it with one line and status 1, anything else still aborts.
    QFETCH(bool, memory);
    QFETCH(int, outcome);
    QFETCH(QByteArray, printed);
    int err[2];
    QCOMPARE(pipe(err), 0);
    const int got = RunInChild([&] {
        dup2(err[1], STDERR_FILENO);
        struct rlimit noCore {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGABRT, SIG_DFL);  // not the test framework's crash report
        EndPlainlyWithoutMemory();
        // What escapes a thread's function ends the program.
        std::thread([memory] {
            if (memory) throw std::bad_alloc();
            throw std::runtime_error("other");
        }).join();
        return 0;
    });
    close(err[1]);
    char buffer[256] = {};
    const ssize_t n = read(err[0], buffer, sizeof buffer);
    close(err[0]);
    QCOMPARE(got, outcome);
    QCOMPARE(QByteArray(buffer, n > 0 ? int(n) : 0), printed);
}

void TestProcess::threadsGetTheirStackWhateverTheDefault() {
    // In a child whose threads would get 64 KiB by default, as under ulimit -s 64: the
    // program's own threads get their size, and once GiveThreadsTheirStack has run, so does a
    // thread made without a size (as the toolkit's and the libraries' are). Exit codes: 0
    // right, 10 the default was not made small, 11 a thread of the program's was small, 12
    // one made without a size after the start-up call was.
    const int outcome = RunInChild([] {
        pthread_attr_t small;
        pthread_attr_init(&small);
        pthread_attr_setstacksize(&small, 64 * 1024);
        pthread_setattr_default_np(&small);
        pthread_attr_destroy(&small);
        std::size_t before = 0, own = 0, after = 0;
        std::thread([&] { before = OwnStackSize(); }).join();
        Thread([&] { own = OwnStackSize(); }).Join();
        GiveThreadsTheirStack();
        std::thread([&] { after = OwnStackSize(); }).join();
        if (before >= kThreadStackBytes) return 10;
        if (own < kThreadStackBytes) return 11;
        return after >= kThreadStackBytes ? 0 : 12;
    });
    QCOMPARE(outcome, 0);
}

void TestProcess::programRunsOnAFullStackUnderASmallLimit_data() {
    QTest::addColumn<int>("limitKiB");  // the soft stack limit; 0: left as it is
    QTest::addColumn<bool>("ownThread");
    QTest::newRow("1 MiB") << 1024 << true;
    QTest::newRow("the usual 8 MiB") << 8 * 1024 << false;
    QTest::newRow("as the test runs") << 0 << false;
}

void TestProcess::programRunsOnAFullStackUnderASmallLimit() {
    // In a child under the limit: RunOnFullStack gives what its body returns, run on a stack of
    // at least kThreadStackBytes, on a thread of its own only when the limit is below that.
    // Exit codes: 0 right, 10 the limit could not be set, 11 the stack was small, 12 the body ran
    // on the wrong thread, 13 its value was lost.
    QFETCH(int, limitKiB);
    QFETCH(bool, ownThread);
    rlimit now{};
    QCOMPARE(getrlimit(RLIMIT_STACK, &now), 0);
    if (limitKiB == 0 && now.rlim_cur != RLIM_INFINITY && now.rlim_cur < kThreadStackBytes) ownThread = true;
    const int outcome = RunInChild([limitKiB, ownThread] {
        if (limitKiB) {
            rlimit limit{};
            getrlimit(RLIMIT_STACK, &limit);
            limit.rlim_cur = static_cast<rlim_t>(limitKiB) * 1024;
            if (setrlimit(RLIMIT_STACK, &limit) != 0) return 10;
        }
        const pthread_t caller = pthread_self();
        std::size_t stack = 0;
        bool onCaller = false;
        const int value = RunOnFullStack([&] {
            onCaller = pthread_equal(pthread_self(), caller) != 0;
            stack = OwnStackSize();
            return 42;
        });
        if (value != 42) return 13;
        if (onCaller == ownThread) return 12;
        // The first thread's size is the limit it may grow to.
        return ownThread && stack < kThreadStackBytes ? 11 : 0;
    });
    QCOMPARE(outcome, 0);
}

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
