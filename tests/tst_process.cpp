// What the program makes sure of before anything else: the standard descriptors open.
#include "platform/Process.h"
#include "support/ChildProcess.h"

#include <QtTest>
#include <fcntl.h>
#include <string>
#include <unistd.h>

using namespace pivro;

namespace {

// What a descriptor names ("/dev/null", "pipe:[...]"), empty when it is closed.
std::string Names(int fd) {
    char target[256];
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

} // namespace

class TestProcess : public QObject {
    Q_OBJECT
private slots:
    void closedStandardDescriptorsAreOpenedOnDevNull_data();
    void closedStandardDescriptorsAreOpenedOnDevNull();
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

QTEST_GUILESS_MAIN(TestProcess)
#include "tst_process.moc"
