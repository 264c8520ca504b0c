// The settings file: its folder, its reader (what the game start and the dialog make of it), and saving.
#include "game/Game.h"
#include "game/headless/HeadlessWindow.h"
#include "game/headless/RecordingNotices.h"
#include "platform/Exceptions.h"
#include "platform/FileReplace.h"
#include "platform/Process.h"
#include "platform/StringList.h"
#include "settings/SettingsFolder.h"
#include "settings/DialogFields.h"
#include "settings/SettingsFile.h"
#include "support/ChildProcess.h"
#include "support/ScriptedRandom.h"
#include "support/TestLists.h"

#include <QtTest>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <fstream>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pivro;

// Qt Test stores the columns of its tables as meta types, so both structs must be declared as
// such, outside any namespace, before a table uses them.
Q_DECLARE_METATYPE(pivro::GameParameters)
Q_DECLARE_METATYPE(pivro::DialogFields)

namespace {
// Writes the bytes as given and replaces earlier content. The file is closed on return, so a
// reader called next finds all of it. A failed check ends this helper but not the test that called
// it.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// The marker tells a missing file from an empty one, which emptyListSavesAnEmptyFile relies on.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
QStringList FilesIn(const QString& folder) {
    // Hidden and system entries are included so that a temporary file left by a save cannot go
    // unseen; the names come sorted.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}
// The four lines of the default settings. Tests that save them first write other content, so old
// and new cannot be confused.
StringList DefaultLines() {
    StringList lines;
    for (const char* w : {"6", "7", "10", "50"}) lines.Add(w);
    return lines;
}

// Leaves every capability (so root, too, obeys the permissions of files and folders).
bool DropCapabilities() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the call takes its 64-bit sets as two 32-bit halves, hence two elements. All
    // zero empties the effective, permitted and inheritable sets, and the process cannot get them
    // back, so this belongs in a child.
    __user_cap_data_struct data[2] = {};
    return syscall(SYS_capset, &header, data) == 0;
}

// Lets the process grow by at most extra bytes of address space from now on.
bool LimitAddressSpaceGrowth(long extra) {
    // The first number in statm is the size of the address space in pages.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    if (!(statm >> pages)) return false;
    // The limit is absolute, so the present size is added. With 4 KiB pages, 10,000 pages and an
    // extra of 1 MiB give 40,960,000 + 1,048,576 bytes.
    const rlim_t limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + extra);
    // The hard limit goes down too, which cannot be undone without privileges. The tests call this
    // in a child for that reason.
    const rlimit value{limit, limit};
    return setrlimit(RLIMIT_AS, &value) == 0;
}

// What a save ended with, as a child's exit code.
enum SaveOutcome { kSaved = 0, kWriteError = 10, kCreateError = 11, kOtherError = 12, kSetupFailed = 13 };
// Turns the exception into a number, because a child can hand back no more than its exit code. The
// message is compared as well: the right type with the wrong text counts as kOtherError.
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

// The kind of what a path names itself, links not followed: "link", "file", "folder", "FIFO",
// "socket", "character device" or "missing".
QString KindOf(const QByteArray& path) {
    // lstat looks at the link itself, where stat would follow it. A failure of any kind counts as
    // "missing".
    struct stat info {};
    if (lstat(path.constData(), &info) != 0) return "missing";
    if (S_ISLNK(info.st_mode)) return "link";
    if (S_ISREG(info.st_mode)) return "file";
    if (S_ISDIR(info.st_mode)) return "folder";
    if (S_ISFIFO(info.st_mode)) return "FIFO";
    if (S_ISSOCK(info.st_mode)) return "socket";
    if (S_ISCHR(info.st_mode)) return "character device";
    return "other";
}

// A Unix socket bound at path; its descriptor, -1 when it cannot be made.
int BindSocket(const QByteArray& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The length must be smaller than the array, not equal to it, so that one zero byte from the
    // initialisation still ends the path.
    if (fd < 0 || std::size_t(path.size()) >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // bind makes the entry in the folder. That entry stays when the descriptor is closed, so its
    // kind can still be checked after that.
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : -1;
}

// The account's home folder as the password database gives it.
QByteArray AccountHome() {
    // The entry lies in storage that the library uses again, so the folder is copied out. An
    // account without an entry gives an empty array.
    const passwd* entry = getpwuid(getuid());
    return entry ? QByteArray(entry->pw_dir) : QByteArray();
}

// A small tmpfs mounted for one test, unmounted when it ends.
struct SmallFileSystem {
    QString folder;
    bool mounted = false;
    explicit SmallFileSystem(const QString& at) : folder(at) {
        QDir().mkpath(folder);
        // Fails without the right to mount, which the test learns from mounted and then skips. The
        // size is 64 KiB, sixteen pages of 4 KiB.
        mounted = mount("tmpfs", folder.toUtf8().constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFileSystem() {
        // MNT_DETACH takes the mount out of the tree even if something still uses it. Left in
        // place, it would keep the temporary folder from being removed.
        if (mounted) umount2(folder.toUtf8().constData(), MNT_DETACH);
    }
    // Writes a file that takes every block left.
    void Fill() const {
        std::FILE* f = std::fopen((folder + "/filler").toUtf8().constData(), "wb");
        if (!f) return;
        const std::string block(4096, 'x');
        // Each block is flushed on its own, because stdio may otherwise hold the data back and
        // report the full disk later. The loop ends at the first write or flush that fails.
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {}
        std::fclose(f);
    }
};
} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void dataFolderIsUnderTheUserConfigFolder();
    void relativeConfigHomeIsIgnored();
    void missingFoldersAreCreatedOutermostFirst();
    void uncreatableFolderIsSilent();
    void foldersPastOneThatFailsAreNotAttempted();
    void readerGivesTheGameAndTheDialogTheirValues_data();
    void readerGivesTheGameAndTheDialogTheirValues();
    void readerWithNoFileGivesDefaults();
    void loadFromFileFailsAndKeepsContent();
    void savesTheDefaultFileExactly();
    void emptyListSavesAnEmptyFile();
    void unwritableFolderFailsAndKeepsTheOldFile();
    void missingFolderFailsWithTheCreateMessage();
    void saveThatCannotWriteEveryByteKeepsTheOldFile_data();
    void saveThatCannotWriteEveryByteKeepsTheOldFile();
    void saveReplacesOnlyARegularFile_data();
    void saveReplacesOnlyARegularFile();
    void nextSaveRemovesStrayTemporaries();
    void temporaryNames_data();
    void temporaryNames();
    void configFolderKeepsTheSystemsBytes_data();
    void configFolderKeepsTheSystemsBytes();
    void settingsSavedAndReadUnderANonUtf8Folder();
    void fullFileSystemKeepsTheOldFile();
    void saveKilledMidwayNeverLeavesAPartialFile();
    void endSignalDuringASaveLeavesNoTemporary_data();
    void endSignalDuringASaveLeavesNoTemporary();
    void unreadableFileGivesTheDefaults_data();
    void unreadableFileGivesTheDefaults();
    void linkToARegularFileIsRead();
    void fileAtTheSizeBoundIsRead();
    void allocationFailureIsAReadFailure();
    void itemIndexNeverOverflows_data();
    void itemIndexNeverOverflows();
    void headlessGameUsesTheFileValues();

private:
    // One folder for all the tests, so files of an earlier test are still there in a later one.
    // Each test therefore uses a name of its own or writes the file anew before relying on it.
    QTemporaryDir dir_;
};

void TestSettingsFile::dataFolderIsUnderTheUserConfigFolder() {
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    QCOMPARE(QString::fromStdString(UserConfigFolder()), dir_.path());
    // This call also creates the folders, as the check two lines below shows; the settings file
    // itself is not made here.
    const std::string path = MakeSettingsPath();
    QCOMPARE(QString::fromStdString(path), dir_.path() + "/Kerlin'Soft/Pivro/paramètres.txt");
    QVERIFY(QFileInfo(dir_.path() + "/Kerlin'Soft/Pivro").isDir());
    // With an empty base there is no leading slash: the result is relative and does not start at
    // the root.
    QCOMPARE(QString::fromStdString(DataFolder("")), QString("Kerlin'Soft/Pivro/"));
}

void TestSettingsFile::relativeConfigHomeIsIgnored() {
    // A relative value would make the path depend on the working folder: ~/.config instead.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", dir_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const QString got = QString::fromStdString(UserConfigFolder());
    // A variable set to nothing counts like one that is not set.
    qputenv("XDG_CONFIG_HOME", "");
    const QString empty = QString::fromStdString(UserConfigFolder());
    // The environment is put back before the comparisons, as a failing one leaves the function and
    // would pass the changed HOME on to the next tests.
    qputenv("HOME", oldHome);
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(got, dir_.path() + "/.config");
    QCOMPARE(empty, dir_.path() + "/.config");
}

void TestSettingsFile::missingFoldersAreCreatedOutermostFirst() {
    // Of this path the temporary folder alone exists; three levels have to be made, each inside
    // the one before.
    const QString deep = dir_.path() + "/a/b/c/";
    CreateFolders(deep.toStdString());
    QVERIFY(QFileInfo(deep).isDir());
    CreateFolders(deep.toStdString());  // all there already: nothing to do, no failure
    QVERIFY(QFileInfo(deep).isDir());
}

void TestSettingsFile::uncreatableFolderIsSilent() {
    // A plain file where a folder should be: nothing is created and nothing is reported.
    WriteFile(dir_.path() + "/blocker", "x");
    CreateFolders((dir_.path() + "/blocker/Pivro/").toStdString());
    QVERIFY(!QFileInfo(dir_.path() + "/blocker/Pivro").exists());
}

void TestSettingsFile::foldersPastOneThatFailsAreNotAttempted() {
    // Folders are made for real except one refused: nothing below it may be tried.
    const QString base = dir_.path() + "/deep";
    QVERIFY(QDir().mkpath(base));
    const std::string refused = (base + "/a/b/").toStdString();
    std::vector<std::string> attempts;
    // The second argument stands in for the function that makes one folder. It notes each call,
    // reports failure for a/b/ without creating it, and passes the others to MakeOneFolder.
    CreateFolders((base + "/a/b/c/d/").toStdString(), [&](const std::string& folder) {
        attempts.push_back(folder);
        return folder != refused && MakeOneFolder(folder);
    });
    // Two attempts: a/ succeeds and a/b/ is refused, so c/ and d/ do not appear. Neither does the
    // base, which exists already. Each path ends in a slash.
    const std::vector<std::string> expected{(base + "/a/").toStdString(), refused};
    QCOMPARE(attempts, expected);
    QVERIFY(QFileInfo(base + "/a").isDir());
    QVERIFY(!QFileInfo(base + "/a/b").exists());
}

void TestSettingsFile::readerGivesTheGameAndTheDialogTheirValues_data() {
    // One reading of the file serves both: the game start applies the defaults and the board
    // sides' bounds; the dialog selects the nearest item, clamps the slider and shows the
    // question line as stored.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<pivro::GameParameters>("game");
    QTest::addColumn<pivro::DialogFields>("dialog");
    // The typed parameters let each row give its structs as plain braces. The first holds columns,
    // rows, questions and difficulty for the game; the second holds the column item, the row item,
    // the count's text and the slider position.
    auto row = [](const char* name, const QByteArray& b, GameParameters g, DialogFields d) { QTest::newRow(name) << b << g << d; };
    row("empty file", "", {6, 7, 10, 50}, {1, 2, "10", 50});
    // The count line is there but empty, so the dialog shows an empty field. In the row above the
    // line is missing, and the default "10" is shown. The game takes 10 in both cases.
    row("empty lines", "\r\n\r\n\r\n\r\n", {6, 7, 10, 50}, {1, 2, "", 50});
    row("default file", "6\r\n7\r\n10\r\n50\r\n", {6, 7, 10, 50}, {1, 2, "10", 50});
    row("two lines 8 and 5", "8\r\n5\r\n", {8, 5, 10, 50}, {3, 0, "10", 50});
    // Here the two readers part: the game replaces 4 and 10 by its defaults 6 and 7, while the
    // dialog selects no column and the last row item.
    row("4 and 10 out of bounds", "4\r\n10\r\n", {6, 7, 10, 50}, {-1, 4, "10", 50});
    row("5 and 9 kept", "5\r\n9\r\n", {5, 9, 10, 50}, {0, 4, "10", 50});
    // The game takes columns from 5 to 9, so 10 gives the default 6, though the dialog selects the
    // last item. 8 rows are item 3.
    row("10 columns", "10\r\n8\r\n", {6, 8, 10, 50}, {4, 3, "10", 50});
    // A blank after the digits makes the line no number, so the default applies; blanks before
    // them, as in the next row, do no harm.
    row("trailing blank", "7 \r\n", {6, 7, 10, 50}, {1, 2, "10", 50});
    row("leading blanks", "  7\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("plus sign", "+7\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("leading zero", "07\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("dollar hex", "$7\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("0x hex", "0x7\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("negative", "-7\r\n", {6, 7, 10, 50}, {-1, 2, "10", 50});
    // The game has no bounds for the number of questions or the difficulty: 0, negative and very
    // large values pass as read. The limits for the count are checked when the dialog saves.
    row("0 questions", "6\r\n7\r\n0\r\n50\r\n", {6, 7, 0, 50}, {1, 2, "0", 50});
    row("-3 questions", "6\r\n7\r\n-3\r\n50\r\n", {6, 7, -3, 50}, {1, 2, "-3", 50});
    row("1000 questions", "6\r\n7\r\n1000\r\n50\r\n", {6, 7, 1000, 50}, {1, 2, "1000", 50});
    row("difficulty 150", "6\r\n7\r\n10\r\n150\r\n", {6, 7, 10, 150}, {1, 2, "10", 100});
    row("difficulty -20", "6\r\n7\r\n10\r\n-20\r\n", {6, 7, 10, -20}, {1, 2, "10", 0});
    // One more than the largest 32-bit value is no number at all, and the game falls back to 10.
    // The dialog still shows the text.
    row("count out of range", "6\r\n7\r\n2147483648\r\n50\r\n", {6, 7, 10, 50}, {1, 2, "2147483648", 50});
    // Eight hexadecimal digits are taken as a 32-bit pattern, so $FFFFFFFF is -1 and not out of
    // range.
    row("count hex pattern -1", "6\r\n7\r\n$FFFFFFFF\r\n50\r\n", {6, 7, -1, 50}, {1, 2, "$FFFFFFFF", 50});
    row("LF only", "8\n5\n3\n20\n", {8, 5, 3, 20}, {3, 0, "3", 20});
    row("CR only", "8\r5\r3\r20\r", {8, 5, 3, 20}, {3, 0, "3", 20});
    row("last line without end", "8\r\n5\r\n3\r\n20", {8, 5, 3, 20}, {3, 0, "3", 20});
    // The mark's three bytes stay in front of the 8, and the first line is no number. The other
    // lines are not affected.
    row("byte-order mark", "\xEF\xBB\xBF" "8\r\n5\r\n3\r\n20\r\n", {6, 5, 3, 20}, {1, 0, "3", 20});
    // The length is given because the array would otherwise end at the NUL. The reader stops there
    // as well: 5 still counts, while 3 and 20 are not seen.
    row("NUL ends the text", QByteArray("8\r\n5\0\r\n3\r\n20\r\n", 13), {8, 5, 10, 50}, {3, 0, "10", 50});
    row("five lines", "8\r\n5\r\n3\r\n20\r\n9\r\n", {8, 5, 3, 20}, {3, 0, "3", 20});
    row("bad second line alone", "8\r\nabc\r\n3\r\n20\r\n", {8, 7, 3, 20}, {3, 2, "3", 20});
    // A bad line costs its own value and no more; the lines after it keep their places.
    row("bad first line alone", "x\r\n6\r\n7\r\n8\r\n", {6, 6, 7, 8}, {1, 1, "7", 8});
    row("bad lines alone", "x\r\n\r\n\r\ny\r\n", {6, 7, 10, 50}, {1, 2, "", 50});
    row("written by the dialog", "9\r\n5\r\n $C\r\n100\r\n", {9, 5, 12, 100}, {4, 0, " $C", 100});
    row("12, 4, abc, 150", "12\r\n4\r\nabc\r\n150\r\n", {6, 7, 10, 150}, {4, -1, "abc", 100});
    row("count kept as stored", "5\r\n9\r\n $C\r\n-20\r\n", {5, 9, 12, -20}, {0, 4, " $C", 0});
    // Finding the item takes 5 from the value, which would overflow for the smallest int; see
    // itemIndexNeverOverflows.
    row("most negative", "-2147483648\r\n-2147483648\r\n", {6, 7, 10, 50}, {-1, -1, "10", 50});
    row("most negative in hexadecimal", "$80000000\r\n0x80000000\r\n", {6, 7, 10, 50}, {-1, -1, "10", 50});
    row("largest", "2147483647\r\n$7FFFFFFF\r\n1\r\n2147483647\r\n", {6, 7, 1, 2147483647}, {4, 4, "1", 100});
    row("difficulty most negative", "6\r\n7\r\n10\r\n-2147483648\r\n", {6, 7, 10, INT32_MIN}, {1, 2, "10", 0});
    row("hex pattern -1", "$FFFFFFFF\r\n4\r\n10\r\n$FFFFFFFF\r\n", {6, 7, 10, -1}, {-1, -1, "10", 0});
    row("out of range is not a number", "2147483648\r\n", {6, 7, 10, 50}, {1, 2, "10", 50});
}

void TestSettingsFile::readerGivesTheGameAndTheDialogTheirValues() {
    QFETCH(QByteArray, bytes);
    QFETCH(pivro::GameParameters, game);
    QFETCH(pivro::DialogFields, dialog);
    const QString path = dir_.path() + "/paramètres.txt";
    WriteFile(path, bytes);
    const GameParameters got = ReadSettingsFile(path.toStdString());
    QCOMPARE(got.WordLength, game.WordLength);
    QCOMPARE(got.RowCount, game.RowCount);
    QCOMPARE(got.QuestionCount, game.QuestionCount);
    QCOMPARE(got.Difficulty, game.Difficulty);
    const DialogFields shown = ReadDialogFields(path.toStdString());
    QCOMPARE(shown.ColumnIndex, dialog.ColumnIndex);
    QCOMPARE(shown.RowIndex, dialog.RowIndex);
    QCOMPARE(QByteArray::fromStdString(shown.QuestionCount), QByteArray::fromStdString(dialog.QuestionCount));
    QCOMPARE(shown.Difficulty, dialog.Difficulty);
}

void TestSettingsFile::readerWithNoFileGivesDefaults() {
    QCOMPARE(ReadSettingsFile((dir_.path() + "/absent.txt").toStdString()), GameParameters{});
    QCOMPARE(ReadSettingsFile(dir_.path().toStdString()), GameParameters{});  // a folder, not a file
}

void TestSettingsFile::loadFromFileFailsAndKeepsContent() {
    StringList lines;
    lines.Add("kept");
    const std::string path = (dir_.path() + "/absent.txt").toStdString();
    try {
        lines.LoadFromFile(path);
        // Reached when LoadFromFile returns normally; the test is about the exception.
        QFAIL("no failure");
    } catch (const FileOpenError& e) {
        QCOMPARE(e.Message(), "Impossible d'ouvrir le fichier " + path);
    }
    // A load that fails must leave the list as it was, not empty or half filled.
    QCOMPARE(lines.Count(), 1);
    QCOMPARE(lines[0], std::string("kept"));
}

void TestSettingsFile::savesTheDefaultFileExactly() {
    const QString path = dir_.path() + "/paramètres.txt";
    // Longer than the new content, so a save that wrote over it without cutting it would leave a
    // tail.
    WriteFile(path, "old content that is longer than the new one\r\n");
    StringList lines;
    for (const char* w : {"6", "7", "10", "50"}) lines.Add(w);
    lines.SaveToFile(path.toStdString());
    QCOMPARE(ReadFile(path), QByteArray("6\r\n7\r\n10\r\n50\r\n"));
    // Four numbers of 1, 1, 2 and 2 digits, each with a two-byte line end: 3 + 3 + 4 + 4.
    QCOMPARE(ReadFile(path).size(), 14);
    QCOMPARE(QDir(dir_.path()).entryList({"paramètres*"}, QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettingsFile::emptyListSavesAnEmptyFile() {
    const QString path = dir_.path() + "/empty.txt";
    StringList().SaveToFile(path.toStdString());
    // No lines give no bytes, not a single line end.
    QCOMPARE(ReadFile(path), QByteArray());
}

void TestSettingsFile::unwritableFolderFailsAndKeepsTheOldFile() {
    // The save runs in a child without capabilities, so a read-only folder stops root too.
    const QString folder = dir_.path() + "/locked";
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/paramètres.txt";
    const QByteArray old = "8\r\n5\r\n10\r\n50\r\n";
    WriteFile(path, old);
    // Without write permission on the folder no entry can be added or renamed in it, although the
    // file there could itself be written.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const StringList lines = DefaultLines();
    const int outcome = RunInChild([&] { return DropCapabilities() ? SaveOutcomeOf(lines, path.toStdString()) : kSetupFailed; });
    // Given back before the checks, so that the temporary folder can be removed even if one of
    // them fails.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The save makes its temporary file beside the old one. That is refused, so it fails at
    // creating and the old file is not touched.
    QCOMPARE(outcome, int(kCreateError));
    QCOMPARE(ReadFile(path), old);
    QCOMPARE(FilesIn(folder), QStringList{"paramètres.txt"});
}

void TestSettingsFile::missingFolderFailsWithTheCreateMessage() {
    const std::string path = (dir_.path() + "/missing/paramètres.txt").toStdString();
    QCOMPARE(SaveOutcomeOf(DefaultLines(), path), int(kCreateError));
}

void TestSettingsFile::saveThatCannotWriteEveryByteKeepsTheOldFile_data() {
    QTest::addColumn<int>("fileSizeLimit");
    QTest::addColumn<bool>("testIgnoresTheSignal");
    // With a limit of 0 the first byte fails. With 4 the write begins and stops partway, which
    // would leave a damaged file if the save wrote in place.
    QTest::newRow("no byte fits") << 0 << true;
    QTest::newRow("some bytes fit") << 4 << true;
    QTest::newRow("no byte fits, signal left to the program") << 0 << false;
    QTest::newRow("some bytes fit, signal left to the program") << 4 << false;
}

void TestSettingsFile::saveThatCannotWriteEveryByteKeepsTheOldFile() {
    // A child whose files may not grow past a few bytes: the write fails as it does on a full
    // disk. The write past the limit raises SIGXFSZ; the child either ignores it itself, or
    // leaves it to what the program does at start-up, which must keep the signal from ending it.
    QFETCH(int, fileSizeLimit);
    QFETCH(bool, testIgnoresTheSignal);
    // The name depends on the limit alone, so two rows share each folder. The old content is
    // written again for each row.
    const QString folder = dir_.path() + QString("/limited%1").arg(fileSizeLimit);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/paramètres.txt";
    const QByteArray old = "8\r\n5\r\n3\r\n20\r\n";
    WriteFile(path, old);
    const StringList lines = DefaultLines();
    const int outcome = RunInChild([&] {
        if (testIgnoresTheSignal) std::signal(SIGXFSZ, SIG_IGN);
        else IgnoreWriteFailureSignals();
        // Set in the child, so the limit does not reach the test's own process.
        const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return int(kSetupFailed);
        return SaveOutcomeOf(lines, path.toStdString());
    });
    // Creating the temporary file works under this limit and writing to it does not, hence the
    // write error and not the create error.
    QCOMPARE(outcome, int(kWriteError));
    QCOMPARE(ReadFile(path), old);
    QCOMPARE(FilesIn(folder), QStringList{"paramètres.txt"});
}

void TestSettingsFile::saveReplacesOnlyARegularFile_data() {
    // What paramètres.txt is (directly, or what a link there leads to), and whether a save may
    // replace it. Anything but a regular file, or nothing, stays as it was.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughALink");
    QTest::addColumn<bool>("saved");
    QTest::newRow("regular file") << "file" << false << true;
    QTest::newRow("link to a regular file") << "file" << true << true;
    // The link leads to a name that does not exist yet; the save creates the file there.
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

void TestSettingsFile::saveReplacesOnlyARegularFile() {
    QFETCH(QString, kind);
    QFETCH(bool, throughALink);
    QFETCH(bool, saved);
    QTemporaryDir folder;
    const QByteArray path = (folder.path() + "/paramètres.txt").toUtf8();
    // The special file is made at target. Without a link that is the settings path itself; with
    // one, the path leads to it.
    const QByteArray target = throughALink ? (folder.path() + "/target").toUtf8() : path;
    int socketFd = -1;
    if (kind == "file") WriteFile(QString::fromUtf8(target), "8\r\n5\r\n3\r\n20\r\n");
    if (kind == "FIFO") QCOMPARE(mkfifo(target.constData(), 0600), 0);
    if (kind == "folder") QCOMPARE(mkdir(target.constData(), 0700), 0);
    // The descriptor stays open during the save, so the socket is in use at that time.
    if (kind == "socket") QVERIFY((socketFd = BindSocket(target)) >= 0);
    if (kind == "character device") {
        // A node of its own, numbered as /dev/null: as root the save could replace it.
        if (mknod(target.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0) QSKIP("making a device node needs root");
    }
    // The link's text is relative, and it counts from the folder that holds the link, not from the
    // working folder.
    if (throughALink) QCOMPARE(symlink("target", path.constData()), 0);
    // In a child with a deadline: opening a FIFO or a device could block.
    const StringList lines = DefaultLines();
    // After 5000 ms a blocked child counts as a failure instead of holding up the whole run.
    const int outcome = RunInChild([&] { return SaveOutcomeOf(lines, path.toStdString()); }, 5000);
    if (socketFd >= 0) close(socketFd);
    QCOMPARE(outcome, int(saved ? kSaved : kCreateError));
    // After a save the target is a regular file, even where it was missing; after a refusal it is
    // still the kind it was.
    QCOMPARE(KindOf(target), saved ? QString("file") : kind);
    // The save must go through the link and not put a file in its place.
    if (throughALink) QCOMPARE(KindOf(path), QString("link"));
    if (saved) QCOMPARE(ReadFile(QString::fromUtf8(target)), QByteArray("6\r\n7\r\n10\r\n50\r\n"));
    if (kind == "file" && !saved) QCOMPARE(ReadFile(QString::fromUtf8(target)), QByteArray("8\r\n5\r\n3\r\n20\r\n"));
    QStringList expected{"paramètres.txt"};
    if (throughALink) expected << "target";
    // The full listing also shows that no temporary file is left, whether the save went through or
    // was refused.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void TestSettingsFile::nextSaveRemovesStrayTemporaries() {
    // What saves killed before their rename left: temporary files of the file's own pattern.
    // Beside them, names a save never gives, and things no save leaves, all to be kept.
    QTemporaryDir folder;
    const QString dir = folder.path();
    const QString path = dir + "/paramètres.txt";
    WriteFile(path, "8\r\n5\r\n3\r\n20\r\n");
    // The pattern is the file's name, a full stop and six ASCII letters or digits. This file and
    // the next fit it and must be gone after the save.
    WriteFile(dir + "/paramètres.txt.Ab3dEf", "6\r\n7\r\n1");
    WriteFile(dir + "/paramètres.txt.zzzzzz", "");
    // The first six miss the pattern: another file's name, five characters, seven, a dash, a full
    // stop among the six, and no full stop before them. The last one fits and is kept because of
    // its lock.
    const QStringList kept{"autre.txt.Ab3dEf", "paramètres.txt.Ab3dE", "paramètres.txt.Ab3dEfg", "paramètres.txt.Ab-dEf",
                           "paramètres.txt.bAk.up", "paramètres.txtxAb3dEf", "paramètres.txt.Held00"};
    for (const QString& name : kept) WriteFile(dir + "/" + name, "x");
    // A folder whose name fits the pattern must stay: what counts is the kind of the entry as well
    // as its name.
    QVERIFY(QDir().mkdir(dir + "/paramètres.txt.Folder"));
    QVERIFY(QFile::link(dir + "/autre.txt.Ab3dEf", dir + "/paramètres.txt.Link00"));
    // Its target is one of the files the save removes. The link itself has to stay, leading
    // nowhere.
    QVERIFY(QFile::link(dir + "/paramètres.txt.Ab3dEf", dir + "/paramètres.txt.Other1"));  // removing it must not matter
    // A second hard link to a file that is kept. The name fits, but a file with two names is not
    // what a killed save leaves.
    QCOMPARE(link((dir + "/autre.txt.Ab3dEf").toUtf8().constData(), (dir + "/paramètres.txt.Twice0").toUtf8().constData()), 0);
    // A save in progress elsewhere holds the lock on its temporary file.
    const int held = open((dir + "/paramètres.txt.Held00").toUtf8().constData(), O_RDONLY);
    QVERIFY(held >= 0);
    // A flock lock belongs to the opened file, not to the process, so the save meets it even
    // though it runs in this same process and opens the file itself.
    QCOMPARE(flock(held, LOCK_EX), 0);
    DefaultLines().SaveToFile(path.toStdString());
    close(held);
    QCOMPARE(ReadFile(path), QByteArray("6\r\n7\r\n10\r\n50\r\n"));
    QStringList expected = kept;
    expected << "paramètres.txt" << "paramètres.txt.Folder" << "paramètres.txt.Link00" << "paramètres.txt.Other1"
             << "paramètres.txt.Twice0";
    expected.sort();
    // The System flag is needed for the dangling link, which the listing would otherwise leave
    // out.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void TestSettingsFile::temporaryNames_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("temporary");
    QTest::newRow("letters") << QByteArray("paramètres.txt.AbcXyz") << true;
    QTest::newRow("digits") << QByteArray("paramètres.txt.012345") << true;
    QTest::newRow("the file itself") << QByteArray("paramètres.txt") << false;
    QTest::newRow("five") << QByteArray("paramètres.txt.Abcde") << false;
    QTest::newRow("seven") << QByteArray("paramètres.txt.Abcdefg") << false;
    // The right length, but a letter stands where the full stop belongs.
    QTest::newRow("no full stop") << QByteArray("paramètres.txtAAbcdef") << false;
    QTest::newRow("a symbol") << QByteArray("paramètres.txt.Abc_ef") << false;
    // The literal is split because "ef" would otherwise be read as more digits of the hexadecimal
    // escape.
    QTest::newRow("a byte past ASCII") << QByteArray("paramètres.txt.Abc\xE9" "ef") << false;
    QTest::newRow("another file") << QByteArray("paramètres.tx.Abcdef") << false;
}

void TestSettingsFile::temporaryNames() {
    QFETCH(QByteArray, name);
    QFETCH(bool, temporary);
    QCOMPARE(IsTemporaryName(name.toStdString(), "paramètres.txt"), temporary);
}

void TestSettingsFile::configFolderKeepsTheSystemsBytes_data() {
    // XDG_CONFIG_HOME and HOME (a null value: not set), and the folder expected; "~" stands
    // for the account's home folder from the password database.
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("expected");
    // 0xE9 alone is not valid UTF-8, so the byte would be lost if the path went through a QString
    // on the way.
    const QByteArray latin1 = "/tmp/caf\xE9";
    QTest::newRow("config folder in Latin-1") << latin1 << QByteArray("/home/x") << latin1;
    QTest::newRow("home in Latin-1") << QByteArray() << latin1 << latin1 + "/.config";
    QTest::newRow("relative config folder, home in Latin-1") << QByteArray("rel") << latin1 << latin1 + "/.config";
    // A relative HOME is passed over like a relative XDG_CONFIG_HOME, and the account's folder
    // takes its place.
    QTest::newRow("relative home") << QByteArray() << QByteArray("relative/home") << QByteArray("~/.config");
    QTest::newRow("relative home, relative config folder") << QByteArray("rel") << QByteArray("rel") << QByteArray("~/.config");
    // These arrays are empty but not null, so the variables are set to nothing; the next row
    // removes them.
    QTest::newRow("empty home") << QByteArray("") << QByteArray("") << QByteArray("~/.config");
    QTest::newRow("no home") << QByteArray() << QByteArray() << QByteArray("~/.config");
    QTest::newRow("trailing separator") << QByteArray("/tmp/conf/") << QByteArray() << QByteArray("/tmp/conf");
    // One slash and not two: the separator that ends the home folder is not doubled.
    QTest::newRow("home at the root") << QByteArray() << QByteArray("/") << QByteArray("/.config");
}

void TestSettingsFile::configFolderKeepsTheSystemsBytes() {
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, expected);
    const QByteArray account = AccountHome();
    // A home folder of "/" becomes empty here, so that the expected path is "/.config" and not
    // "//.config".
    if (expected.startsWith('~')) expected = (account == "/" ? QByteArray() : account) + expected.mid(1);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const auto set = [](const char* name, const QByteArray& value) {
        // Null removes the variable, while an empty value sets it to nothing; the table needs
        // both.
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    };
    set("XDG_CONFIG_HOME", configHome);
    set("HOME", home);
    // Taken while the variables are changed, and compared after they are restored, so that a
    // failure does not leave them changed.
    const QByteArray got = QByteArray::fromStdString(UserConfigFolder());
    set("HOME", oldHome.isEmpty() ? QByteArray() : oldHome);
    set("XDG_CONFIG_HOME", oldConfig.isEmpty() ? QByteArray() : oldConfig);
    QCOMPARE(got, expected);
}

void TestSettingsFile::settingsSavedAndReadUnderANonUtf8Folder() {
    // The folder's name ends in the Latin-1 byte 0xE9: the data folder is made under that very
    // name, and the settings saved and read there.
    const QByteArray base = dir_.path().toUtf8() + "/caf\xE9";
    QCOMPARE(mkdir(base.constData(), 0700), 0);
    qputenv("XDG_CONFIG_HOME", base);
    const std::string path = MakeSettingsPath();
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(QByteArray::fromStdString(path), base + "/Kerlin'Soft/Pivro/paramètres.txt");
    QCOMPARE(KindOf(base + "/Kerlin'Soft/Pivro"), QString("folder"));
    StringList lines;
    lines.Add("8");
    lines.Add("5");
    lines.Add("3");
    lines.Add("20");
    lines.SaveToFile(path);
    QCOMPARE(KindOf(QByteArray::fromStdString(path)), QString("file"));
    QCOMPARE(ReadSettingsFile(path), (GameParameters{8, 5, 3, 20}));
}

void TestSettingsFile::fullFileSystemKeepsTheOldFile() {
    if (geteuid() != 0) QSKIP("mounting a small file system needs root");
    SmallFileSystem fs(dir_.path() + "/full");
    if (!fs.mounted) QSKIP("no tmpfs could be mounted here");
    const QString path = fs.folder + "/paramètres.txt";
    const QByteArray old = "8\r\n5\r\n3\r\n20\r\n";
    // Written before the disk is filled, as no block would be left for it later.
    WriteFile(path, old);
    fs.Fill();
    // On a full tmpfs an empty file can still be created but gets no data, so the failure comes at
    // writing.
    QCOMPARE(SaveOutcomeOf(DefaultLines(), path.toStdString()), int(kWriteError));
    QCOMPARE(ReadFile(path), old);
    // Neither a temporary file nor an empty one remains beside the old settings.
    QCOMPARE(FilesIn(fs.folder), (QStringList{"filler", "paramètres.txt"}));
}

void TestSettingsFile::saveKilledMidwayNeverLeavesAPartialFile() {
    // A child saves a large list over and over; it is killed at varied moments. The file must
    // always hold either the old content or one whole new content.
    const QString path = dir_.path() + "/killed.txt";
    const QByteArray old = "6\r\n7\r\n10\r\n50\r\n";
    StringList big;
    // The lines come to about 2.5 MB, so a save takes long enough for the kill to fall within it.
    for (int i = 0; i < 200000; ++i) big.Add("LIGNE" + std::to_string(i));
    const QByteArray whole = QByteArray::fromStdString(big.Text());
    for (int attempt = 0; attempt < 20; ++attempt) {
        WriteFile(path, old);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The child loops until it is killed and so does not return into the test framework,
            // where it would run the remaining tests a second time.
            for (;;) big.SaveToFile(path.toStdString());
        }
        // The waits go from 2 ms at the first attempt to 2,000 + 19 × 1,500 = 30,500 microseconds
        // at the last, so the kill meets different stages of a save.
        usleep(static_cast<useconds_t>(2000 + attempt * 1500));
        // SIGKILL cannot be caught, so the child does no cleaning up. A temporary file may stay
        // behind, which a later save removes.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that nothing changes the file while it is read.
        waitpid(child, &status, 0);
        const QByteArray now = ReadFile(path);
        // Old content means that no save had finished yet, whole content that at least one had.
        // Anything else would be a partial file.
        QVERIFY2(now == old || now == whole, qPrintable(QString("attempt %1: %2 bytes").arg(attempt).arg(now.size())));
    }
}

void TestSettingsFile::endSignalDuringASaveLeavesNoTemporary_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestSettingsFile::endSignalDuringASaveLeavesNoTemporary() {
    // A child, with the end signals held as the program holds them, saves a large list over
    // and over; each time its temporary file is seen, a save is under way and the signal is
    // sent. The child must end by that signal, with the file holding the old content or one
    // whole new content and no temporary file beside it.
    QFETCH(int, signal);
    const QString folder = dir_.path() + "/signalled-" + QString::number(signal);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/paramètres.txt";
    const QByteArray old = "6\r\n7\r\n10\r\n50\r\n";
    StringList big;
    for (int i = 0; i < 200000; ++i) big.Add("LIGNE" + std::to_string(i));
    const QByteArray whole = QByteArray::fromStdString(big.Text());
    for (int attempt = 0; attempt < 5; ++attempt) {
        WriteFile(path, old);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            HoldEndSignalsDuringSaves();
            for (;;) big.SaveToFile(path.toStdString());
        }
        bool seen = false;
        for (int look = 0; look < 100000 && !seen; ++look)
            for (const QString& name : FilesIn(folder)) seen = seen || IsTemporaryName(name.toStdString(), "paramètres.txt");
        kill(child, seen ? signal : SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        QVERIFY2(seen, "no save was ever seen under way");
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signal);
        QCOMPARE(FilesIn(folder), QStringList{"paramètres.txt"});
        const QByteArray now = ReadFile(path);
        QVERIFY2(now == old || now == whole, qPrintable(QString("attempt %1: %2 bytes").arg(attempt).arg(now.size())));
    }
}

void TestSettingsFile::unreadableFileGivesTheDefaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("past the size bound") << "big";
    QTest::newRow("larger than its stated size") << "kernel";
}

void TestSettingsFile::unreadableFileGivesTheDefaults() {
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
        return 0;
    }, 5000);
    QCOMPARE(outcome, 0);
}

void TestSettingsFile::linkToARegularFileIsRead() {
    const QString target = dir_.path() + "/target.txt";
    WriteFile(target, "8\r\n5\r\n3\r\n20\r\n");
    const QString link = dir_.path() + "/link.txt";
    QVERIFY(QFile::link(target, link));
    QCOMPARE(ReadSettingsFile(link.toStdString()), (GameParameters{8, 5, 3, 20}));
}

void TestSettingsFile::fileAtTheSizeBoundIsRead() {
    // 64 KiB exactly: the last byte of the bound still counts.
    const QByteArray head = "8\r\n5\r\n3\r\n20\r\n";
    const QString path = dir_.path() + "/bound.txt";
    WriteFile(path, head + QByteArray(64 * 1024 - head.size(), '\n'));
    QCOMPARE(ReadSettingsFile(path.toStdString()), (GameParameters{8, 5, 3, 20}));
    StringList lines;
    lines.LoadFromFile(path.toStdString());  // the reader's own load: every line of the bound
    QCOMPARE(lines.Count(), 4 + 64 * 1024 - head.size());
}

void TestSettingsFile::allocationFailureIsAReadFailure() {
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
        // Reserved before the limit is set, so that push_back needs no memory of its own while the
        // heap is used up.
        held.reserve(1 << 16);
        if (!LimitAddressSpaceGrowth(1L << 20)) return 20;
        while (held.size() < held.capacity()) {
            void* block = std::malloc(64 * 1024);
            // The usual way out of the loop. The capacity in the condition ends it if the limit
            // should not take hold.
            if (!block) break;
            held.push_back(block);
        }
        // Eight blocks of 64 KiB are the 512 KiB given back.
        for (int i = 0; i < 8 && !held.empty(); ++i) {
            std::free(held.back());
            held.pop_back();
        }
        try {
            lines.LoadFromFile(path.toStdString());
            // 21 means that the load went through, so memory was not short and the case was not
            // tested.
            return 21;
        } catch (const ReadError&) {
            // The failed allocation must arrive as a ReadError, with the list still holding its
            // old line.
            return lines.Count() == 1 && lines[0] == "kept" ? 0 : 22;
        } catch (...) {
            // Any other exception ends here, such as a std::bad_alloc that was not turned into a
            // ReadError.
            return 23;
        }
    });
    QCOMPARE(outcome, 0);
}

void TestSettingsFile::itemIndexNeverOverflows_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("index");
    // The smallest int minus 5 does not fit in an int, so the bound has to be checked before the
    // subtraction.
    QTest::newRow("most negative") << int(INT32_MIN) << -1;
    QTest::newRow("one above") << int(INT32_MIN) + 1 << -1;
    QTest::newRow("4") << 4 << -1;
    // The index is the value less 5: 5 gives 0 and 9 gives 4. Below 5 nothing is selected, and
    // above 9 the last item is.
    QTest::newRow("5") << 5 << 0;
    QTest::newRow("9") << 9 << 4;
    QTest::newRow("10") << 10 << 4;
    QTest::newRow("largest") << int(INT32_MAX) << 4;
}

void TestSettingsFile::itemIndexNeverOverflows() {
    QFETCH(int, value);
    QFETCH(int, index);
    QCOMPARE(ItemIndexForValue(value), index);
}

void TestSettingsFile::headlessGameUsesTheFileValues() {
    const QString path = dir_.path() + "/paramètres.txt";
    WriteFile(path, "5\r\n6\r\n1\r\n0\r\n");
    const GameParameters params = ReadSettingsFile(path.toStdString());
    GameState state;
    WordLists lists = MakeLists(5, {"TABLE"}, {"TABLE"});
    ScriptedRandom random;
    random.values = {0, 0};
    RecordingNotices notices;
    HeadlessWindow window;
    Game game(params, state, lists, random, notices, window);
    game.StartGame();
    Propose(game, window, "TABLE");
    QCOMPARE(state.Score, 50 * (2 * 6 - 1));  // six rows
    QCOMPARE(notices.shown.back().text, std::string("Fini !"));  // one question
}

// The headless window needs no display, so a core application is enough for this test.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
