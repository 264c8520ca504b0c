// Saving the settings file: the bytes written, and every way a save can fail (a folder that
// refuses, a file-size limit, a full disk, something other than a regular file in its place)
// leaving the old file as it was.
#include "platform/Exceptions.h"
#include "platform/Process.h"
#include "platform/StringList.h"
#include "support/ChildProcess.h"
#include "support/SettingsFiles.h"

#include <QtTest>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <linux/capability.h>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace pivro;

namespace {
// Leaves every capability (so root, too, obeys the permissions of files and folders).
bool DropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    return syscall(SYS_capset, &header, data) == 0;
}

// What a save ended with, as a child's exit code.
enum SaveOutcome { kSaved = 0, kWriteError = 10, kCreateError = 11, kOtherError = 12, kSetupFailed = 13 };

int SaveOutcomeOf(const StringList& lines, const std::string& path) {
    try {
        lines.SaveToFile(path);
        return kSaved;
    } catch (const WriteError& e) {
        return e.Message() == "Erreur d'écriture dans le flux" ? kWriteError : kOtherError;
    } catch (const FileCreateError& e) {
        return e.Message() == "Impossible de créer le fichier " + path ? kCreateError : kOtherError;
    } catch (...) {
        return kOtherError;
    }
}

// A Unix socket bound at path; its descriptor, -1 when it cannot be made.
int BindSocket(const QByteArray& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || std::size_t(path.size()) >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : -1;
}

// A small tmpfs mounted for one test, unmounted when it ends.
struct SmallFileSystem {
    QString folder;
    bool mounted = false;
    explicit SmallFileSystem(const QString& at) : folder(at) {
        QDir().mkpath(folder);
        mounted = mount("tmpfs", folder.toUtf8().constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem() {
        if (mounted) umount2(folder.toUtf8().constData(), MNT_DETACH);
    }
    // Writes a file that takes every block left.
    void Fill() const {
        std::FILE* f = std::fopen((folder + "/filler").toUtf8().constData(), "wb");
        if (!f) return;
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {}
        std::fclose(f);
    }
};
} // namespace

class TestSettingsSave : public QObject {
    Q_OBJECT
private slots:
    void savesTheDefaultFileExactly();
    void emptyListSavesAnEmptyFile();
    void unwritableFolderFailsAndKeepsTheOldFile();
    void missingFolderFailsWithTheCreateMessage();
    void saveThatCannotWriteEveryByteKeepsTheOldFile_data();
    void saveThatCannotWriteEveryByteKeepsTheOldFile();
    void saveReplacesOnlyARegularFile_data();
    void saveReplacesOnlyARegularFile();
    void fullFileSystemKeepsTheOldFile();

private:
    QTemporaryDir dir_;
};

void TestSettingsSave::savesTheDefaultFileExactly() {
    // The new bytes replace a longer old content whole, and the file keeps the permissions
    // the player gave it, though its new content was written in a temporary file of its own.
    const QString path = dir_.path() + "/paramètres.txt";
    WriteFile(path, "old content that is longer than the new one\r\n");
    QCOMPARE(chmod(path.toUtf8().constData(), 0640), 0);
    StringList lines;
    for (const char* w : {"6", "7", "10", "50"}) lines.Add(w);
    lines.SaveToFile(path.toStdString());
    QCOMPARE(ReadFile(path), QByteArray("6\r\n7\r\n10\r\n50\r\n"));
    struct stat saved {};
    QCOMPARE(stat(path.toUtf8().constData(), &saved), 0);
    QCOMPARE(saved.st_mode & 07777, mode_t{0640});
    QCOMPARE(QDir(dir_.path()).entryList({"paramètres*"}, QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettingsSave::emptyListSavesAnEmptyFile() {
    const QString path = dir_.path() + "/empty.txt";
    StringList().SaveToFile(path.toStdString());
    QCOMPARE(ReadFile(path), QByteArray());
}

void TestSettingsSave::unwritableFolderFailsAndKeepsTheOldFile() {
    // The save runs in a child without capabilities, so a read-only folder stops root too.
    const QString folder = dir_.path() + "/locked";
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/paramètres.txt";
    const QByteArray old = "8\r\n5\r\n10\r\n50\r\n";
    WriteFile(path, old);
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const StringList lines = DefaultLines();
    const int outcome = RunInChild([&] { return DropCapabilities() ? SaveOutcomeOf(lines, path.toStdString()) : kSetupFailed; });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(outcome, int(kCreateError));
    QCOMPARE(ReadFile(path), old);
    QCOMPARE(FilesIn(folder), QStringList{"paramètres.txt"});
}

void TestSettingsSave::missingFolderFailsWithTheCreateMessage() {
    const std::string path = (dir_.path() + "/missing/paramètres.txt").toStdString();
    QCOMPARE(SaveOutcomeOf(DefaultLines(), path), int(kCreateError));
}

void TestSettingsSave::saveThatCannotWriteEveryByteKeepsTheOldFile_data() {
    QTest::addColumn<int>("fileSizeLimit");
    QTest::addColumn<bool>("testIgnoresTheSignal");
    QTest::newRow("no byte fits") << 0 << true;
    QTest::newRow("some bytes fit") << 4 << true;
    QTest::newRow("no byte fits, signal left to the program") << 0 << false;
    QTest::newRow("some bytes fit, signal left to the program") << 4 << false;
}

void TestSettingsSave::saveThatCannotWriteEveryByteKeepsTheOldFile() {
    // A child whose files may not grow past a few bytes: the write fails as it does on a full
    // disk. The write past the limit raises SIGXFSZ; the child either ignores it itself, or
    // leaves it to what the program does at start-up, which must keep the signal from ending it.
    QFETCH(int, fileSizeLimit);
    QFETCH(bool, testIgnoresTheSignal);
    const QString folder = dir_.path() + QString("/limited%1").arg(fileSizeLimit);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/paramètres.txt";
    const QByteArray old = "8\r\n5\r\n3\r\n20\r\n";
    WriteFile(path, old);
    const StringList lines = DefaultLines();
    const int outcome = RunInChild([&] {
        if (testIgnoresTheSignal) std::signal(SIGXFSZ, SIG_IGN);
        else IgnoreWriteFailureSignals();
        const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return int(kSetupFailed);
        return SaveOutcomeOf(lines, path.toStdString());
    });
    QCOMPARE(outcome, int(kWriteError));
    QCOMPARE(ReadFile(path), old);
    QCOMPARE(FilesIn(folder), QStringList{"paramètres.txt"});
}

void TestSettingsSave::saveReplacesOnlyARegularFile_data() {
    // What paramètres.txt is (directly, or what a link there leads to), and whether a save may
    // replace it. Anything but a regular file, or nothing, stays as it was.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughALink");
    QTest::addColumn<bool>("saved");
    QTest::newRow("regular file") << "file" << false << true;
    QTest::newRow("link to a regular file") << "file" << true << true;
    QTest::newRow("link to nothing yet") << "missing" << true << true;
    QTest::newRow("link to a character device") << "character device" << true << false;
    QTest::newRow("character device") << "character device" << false << false;
    QTest::newRow("link to a FIFO") << "FIFO" << true << false;
    QTest::newRow("FIFO") << "FIFO" << false << false;
    QTest::newRow("link to a socket") << "socket" << true << false;
    QTest::newRow("socket") << "socket" << false << false;
    QTest::newRow("link to a folder") << "folder" << true << false;
    QTest::newRow("folder") << "folder" << false << false;
}

void TestSettingsSave::saveReplacesOnlyARegularFile() {
    QFETCH(QString, kind);
    QFETCH(bool, throughALink);
    QFETCH(bool, saved);
    QTemporaryDir folder;
    const QByteArray path = (folder.path() + "/paramètres.txt").toUtf8();
    const QByteArray target = throughALink ? (folder.path() + "/target").toUtf8() : path;
    int socketFd = -1;
    if (kind == "file") WriteFile(QString::fromUtf8(target), "8\r\n5\r\n3\r\n20\r\n");
    if (kind == "FIFO") QCOMPARE(mkfifo(target.constData(), 0600), 0);
    if (kind == "folder") QCOMPARE(mkdir(target.constData(), 0700), 0);
    if (kind == "socket") QVERIFY((socketFd = BindSocket(target)) >= 0);
    if (kind == "character device") {
        // A node of its own, numbered as /dev/null: as root the save could replace it.
        if (mknod(target.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) QSKIP("making a device node needs root");
    }
    if (throughALink) QCOMPARE(symlink("target", path.constData()), 0);
    // In a child with a deadline: opening a FIFO or a device could block.
    const StringList lines = DefaultLines();
    const int outcome = RunInChild([&] { return SaveOutcomeOf(lines, path.toStdString()); }, 5000);
    if (socketFd >= 0) close(socketFd);
    QCOMPARE(outcome, int(saved ? kSaved : kCreateError));
    QCOMPARE(KindOf(target), saved ? QString("file") : kind);
    if (throughALink) QCOMPARE(KindOf(path), QString("link"));
    if (saved) QCOMPARE(ReadFile(QString::fromUtf8(target)), QByteArray("6\r\n7\r\n10\r\n50\r\n"));
    if (kind == "file" && !saved) QCOMPARE(ReadFile(QString::fromUtf8(target)), QByteArray("8\r\n5\r\n3\r\n20\r\n"));
    QStringList expected{"paramètres.txt"};
    if (throughALink) expected << "target";
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void TestSettingsSave::fullFileSystemKeepsTheOldFile() {
    if (geteuid() != 0) QSKIP("mounting a small file system needs root");
    SmallFileSystem fs(dir_.path() + "/full");
    if (!fs.mounted) QSKIP("no tmpfs could be mounted here");
    const QString path = fs.folder + "/paramètres.txt";
    const QByteArray old = "8\r\n5\r\n3\r\n20\r\n";
    WriteFile(path, old);
    fs.Fill();
    QCOMPARE(SaveOutcomeOf(DefaultLines(), path.toStdString()), int(kWriteError));
    QCOMPARE(ReadFile(path), old);
    QCOMPARE(FilesIn(fs.folder), (QStringList{"filler", "paramètres.txt"}));
}

QTEST_GUILESS_MAIN(TestSettingsSave)
#include "tst_settings_save.moc"
