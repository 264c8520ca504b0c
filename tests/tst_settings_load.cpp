// Loading the settings file: what cannot be read (a FIFO, a device, a folder, a file past the
// size bound, an allocation that fails) gives the defaults and leaves the list as it was.
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "settings/DialogFields.h"
#include "settings/SettingsFile.h"
#include "support/ChildProcess.h"
#include "support/SettingsFiles.h"

#include <QtTest>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace pivro;

namespace {
// Lets the process grow by at most extra bytes of address space from now on.
bool LimitAddressSpaceGrowth(long extra) {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    if (!(statm >> pages)) return false;
    const rlim_t limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + extra);
    const rlimit value{limit, limit};
    return setrlimit(RLIMIT_AS, &value) == 0;
}
} // namespace

class TestSettingsLoad : public QObject {
    Q_OBJECT
private slots:
    void loadFromFileFailsAndKeepsContent();
    void unreadableFileGivesTheDefaults_data();
    void unreadableFileGivesTheDefaults();
    void linkToARegularFileIsRead();
    void fileAtTheSizeBoundIsRead();
    void allocationFailureIsAReadFailure();

private:
    QTemporaryDir dir_;
};

void TestSettingsLoad::loadFromFileFailsAndKeepsContent() {
    StringList lines;
    lines.Add("kept");
    const std::string path = (dir_.path() + "/absent.txt").toStdString();
    try {
        lines.LoadFromFile(path, kMaxSettingsFileBytes);
        QFAIL("no failure");
    } catch (const FileOpenError& e) {
        QCOMPARE(e.Message(), "Impossible d'ouvrir le fichier " + path);
    }
    QCOMPARE(lines.Count(), 1);
    QCOMPARE(lines[0], std::string("kept"));
}

void TestSettingsLoad::unreadableFileGivesTheDefaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("past the size bound") << "big";
    QTest::newRow("larger than its stated size") << "kernel";
}

void TestSettingsLoad::unreadableFileGivesTheDefaults() {
    // Each is read in a child with a deadline and a memory limit, so a read that blocks or that
    // takes all memory fails the test instead of stopping it. Both readers give every default,
    // and the list keeps what it held.
    QFETCH(QString, kind);
    const QString path = dir_.path() + "/unreadable-" + kind;
    if (kind == "fifo") QCOMPARE(mkfifo(path.toUtf8().constData(), 0600), 0);
    if (kind == "zero") QVERIFY(QFile::link("/dev/zero", path));
    if (kind == "folder") QVERIFY(QDir().mkpath(path));
    if (kind == "big") WriteFile(path, "8\r\n5\r\n3\r\n20\r\n" + QByteArray(64 * 1024, '\n'));
    if (kind == "kernel") {
        // A regular file that states a size of 0 and holds megabytes: the bound holds on what
        // is read, not only on the size the file gives.
        if (!QFileInfo("/proc/kallsyms").isReadable()) QSKIP("no /proc/kallsyms to read here");
        QVERIFY(QFile::link("/proc/kallsyms", path));
    }
    const int outcome = RunInChild([&] {
        if (!LimitAddressSpaceGrowth(256L << 20)) return 20;
        if (ReadSettingsFile(path.toStdString()) != GameParameters{}) return 21;
        if (ReadDialogFields(path.toStdString()) != DialogFields{}) return 22;
        StringList lines;  // the readers' own load
        lines.Add("kept");
        try {
            lines.LoadFromFile(path.toStdString(), kMaxSettingsFileBytes);
            return 23;
        } catch (const Exception&) {
        }
        return lines.Count() == 1 && lines[0] == "kept" ? 0 : 24;
    }, 5000);
    QCOMPARE(outcome, 0);
}

void TestSettingsLoad::linkToARegularFileIsRead() {
    const QString target = dir_.path() + "/target.txt";
    WriteFile(target, "8\r\n5\r\n3\r\n20\r\n");
    const QString link = dir_.path() + "/link.txt";
    QVERIFY(QFile::link(target, link));
    QCOMPARE(ReadSettingsFile(link.toStdString()), (GameParameters{8, 5, 3, 20}));
}

void TestSettingsLoad::fileAtTheSizeBoundIsRead() {
    // 64 KiB exactly: the last byte of the bound still counts.
    const QByteArray head = "8\r\n5\r\n3\r\n20\r\n";
    const QString path = dir_.path() + "/bound.txt";
    WriteFile(path, head + QByteArray(64 * 1024 - head.size(), '\n'));
    QCOMPARE(ReadSettingsFile(path.toStdString()), (GameParameters{8, 5, 3, 20}));
    StringList lines;
    lines.LoadFromFile(path.toStdString(), kMaxSettingsFileBytes);  // the reader's own load: every line of the bound
    QCOMPARE(lines.Count(), 4 + 64 * 1024 - head.size());
}

void TestSettingsLoad::allocationFailureIsAReadFailure() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer ends the program when an allocation fails");
#endif
    // A file of line ends within the bound needs a list of 64 Ki entries (2 MiB at once). The
    // child takes every byte it may still allocate, in 64 KiB blocks, then gives back 512 KiB:
    // enough to open and read the file, not enough for the list.
    const QString path = dir_.path() + "/line-ends.txt";
    WriteFile(path, QByteArray(64 * 1024, '\n'));
    const int outcome = RunInChild([&] {
        StringList lines;
        lines.Add("kept");
        std::vector<void*> held;
        held.reserve(1 << 16);
        if (!LimitAddressSpaceGrowth(1L << 20)) return 20;
        while (held.size() < held.capacity()) {
            void* block = std::malloc(64 * 1024);
            if (!block) break;
            held.push_back(block);
        }
        for (int i = 0; i < 8 && !held.empty(); ++i) {
            std::free(held.back());
            held.pop_back();
        }
        try {
            lines.LoadFromFile(path.toStdString(), kMaxSettingsFileBytes);
            return 21;
        } catch (const ReadError&) {
            return lines.Count() == 1 && lines[0] == "kept" ? 0 : 22;
        } catch (...) {
            return 23;
        }
    });
    QCOMPARE(outcome, 0);
}

QTEST_GUILESS_MAIN(TestSettingsLoad)
#include "tst_settings_load.moc"
