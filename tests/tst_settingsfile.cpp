// The settings file: its folder, the game-start reader with defaults and bounds, and saving.
#include "game/Game.h"
#include "game/headless/HeadlessWindow.h"
#include "game/headless/RecordingNotices.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "settings/AppUtils.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedRandom.h"
#include "support/TestLists.h"

#include <QtTest>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace pivro;

Q_DECLARE_METATYPE(pivro::GameParameters)

namespace {
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void dataFolderIsUnderTheUserConfigFolder();
    void missingFoldersAreCreatedOutermostFirst();
    void uncreatableFolderIsSilent();
    void readerAppliesDefaultsAndBounds_data();
    void readerAppliesDefaultsAndBounds();
    void readerWithNoFileGivesDefaults();
    void readerDoesNotDependOnEarlierContent();
    void loadFromFileFailsAndKeepsContent();
    void savesTheDefaultFileExactly();
    void emptyListSavesAnEmptyFile();
    void unwritableFolderFailsAndKeepsTheOldFile();
    void saveKilledMidwayNeverLeavesAPartialFile();
    void headlessGameUsesTheFileValues();

private:
    QTemporaryDir dir_;
};

void TestSettingsFile::dataFolderIsUnderTheUserConfigFolder() {
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    QCOMPARE(QString::fromStdString(GetProgramFilesDir()), dir_.path());
    const std::string path = MakeSettingsPath();
    QCOMPARE(QString::fromStdString(path), dir_.path() + "/Kerlin'Soft/Pivro/paramètres.txt");
    QVERIFY(QFileInfo(dir_.path() + "/Kerlin'Soft/Pivro").isDir());
    QCOMPARE(QString::fromStdString(DataFolder("")), QString("Kerlin'Soft/Pivro/"));
}

void TestSettingsFile::missingFoldersAreCreatedOutermostFirst() {
    const QString deep = dir_.path() + "/a/b/c/";
    CreateFolders(deep.toStdString());
    QVERIFY(QFileInfo(deep).isDir());
    CreateFolders(deep.toStdString());  // all there already: nothing to do, no failure
    QVERIFY(QFileInfo(deep).isDir());
}

void TestSettingsFile::uncreatableFolderIsSilent() {
    // A plain file where a folder should be: the deeper folders are not attempted.
    WriteFile(dir_.path() + "/blocker", "x");
    CreateFolders((dir_.path() + "/blocker/Pivro/").toStdString());
    QVERIFY(!QFileInfo(dir_.path() + "/blocker/Pivro").exists());
}

void TestSettingsFile::readerAppliesDefaultsAndBounds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<pivro::GameParameters>("expected");
    auto row = [](const char* name, const QByteArray& b, GameParameters p) { QTest::newRow(name) << b << p; };
    row("empty file", "", {6, 7, 10, 50});
    row("empty lines", "\r\n\r\n\r\n\r\n", {6, 7, 10, 50});
    row("default file", "6\r\n7\r\n10\r\n50\r\n", {6, 7, 10, 50});
    row("two lines 8 and 5", "8\r\n5\r\n", {8, 5, 10, 50});
    row("4 and 10 out of bounds", "4\r\n10\r\n", {6, 7, 10, 50});
    row("5 and 9 kept", "5\r\n9\r\n", {5, 9, 10, 50});
    row("10 columns", "10\r\n8\r\n", {6, 8, 10, 50});
    row("trailing blank", "7 \r\n", {6, 7, 10, 50});
    row("leading blanks", "  7\r\n", {7, 7, 10, 50});
    row("plus sign", "+7\r\n", {7, 7, 10, 50});
    row("leading zero", "07\r\n", {7, 7, 10, 50});
    row("dollar hex", "$7\r\n", {7, 7, 10, 50});
    row("0x hex", "0x7\r\n", {7, 7, 10, 50});
    row("negative", "-7\r\n", {6, 7, 10, 50});
    row("0 questions", "6\r\n7\r\n0\r\n50\r\n", {6, 7, 0, 50});
    row("-3 questions", "6\r\n7\r\n-3\r\n50\r\n", {6, 7, -3, 50});
    row("1000 questions", "6\r\n7\r\n1000\r\n50\r\n", {6, 7, 1000, 50});
    row("difficulty 150", "6\r\n7\r\n10\r\n150\r\n", {6, 7, 10, 150});
    row("difficulty -20", "6\r\n7\r\n10\r\n-20\r\n", {6, 7, 10, -20});
    row("out of range", "6\r\n7\r\n2147483648\r\n50\r\n", {6, 7, 10, 50});
    row("hex pattern -1", "6\r\n7\r\n$FFFFFFFF\r\n50\r\n", {6, 7, -1, 50});
    row("LF only", "8\n5\n3\n20\n", {8, 5, 3, 20});
    row("CR only", "8\r5\r3\r20\r", {8, 5, 3, 20});
    row("last line without end", "8\r\n5\r\n3\r\n20", {8, 5, 3, 20});
    row("byte-order mark", "\xEF\xBB\xBF" "8\r\n5\r\n3\r\n20\r\n", {6, 5, 3, 20});
    row("NUL ends the text", QByteArray("8\r\n5\0\r\n3\r\n20\r\n", 13), {8, 5, 10, 50});
    row("five lines", "8\r\n5\r\n3\r\n20\r\n9\r\n", {8, 5, 3, 20});
    row("bad line alone", "8\r\nabc\r\n3\r\n20\r\n", {8, 7, 3, 20});
    row("written by the dialog", "9\r\n5\r\n $C\r\n100\r\n", {9, 5, 12, 100});
}

void TestSettingsFile::readerAppliesDefaultsAndBounds() {
    QFETCH(QByteArray, bytes);
    QFETCH(pivro::GameParameters, expected);
    const QString path = dir_.path() + "/paramètres.txt";
    WriteFile(path, bytes);
    TStringList lines;
    const GameParameters got = ReadSettingsFile(lines, path.toStdString());
    QCOMPARE(got.WordLength, expected.WordLength);
    QCOMPARE(got.RowCount, expected.RowCount);
    QCOMPARE(got.QuestionCount, expected.QuestionCount);
    QCOMPARE(got.Difficulty, expected.Difficulty);
}

void TestSettingsFile::readerWithNoFileGivesDefaults() {
    TStringList lines;
    QCOMPARE(ReadSettingsFile(lines, (dir_.path() + "/absent.txt").toStdString()), GameParameters{});
    QCOMPARE(ReadSettingsFile(lines, dir_.path().toStdString()), GameParameters{});  // a folder, not a file
}

void TestSettingsFile::readerDoesNotDependOnEarlierContent() {
    TStringList lines;
    for (const char* w : {"9", "9", "99", "99"}) lines.Add(w);
    QCOMPARE(ReadSettingsFile(lines, (dir_.path() + "/absent.txt").toStdString()), GameParameters{});
}

void TestSettingsFile::loadFromFileFailsAndKeepsContent() {
    TStringList lines;
    lines.Add("kept");
    const std::string path = (dir_.path() + "/absent.txt").toStdString();
    try {
        lines.LoadFromFile(path);
        QFAIL("no failure");
    } catch (const EFOpenError& e) {
        QCOMPARE(e.Message(), "Impossible d'ouvrir le fichier " + path);
    }
    QCOMPARE(lines.Count(), 1);
    QCOMPARE(lines[0], std::string("kept"));
}

void TestSettingsFile::savesTheDefaultFileExactly() {
    const QString path = dir_.path() + "/paramètres.txt";
    WriteFile(path, "old content that is longer than the new one\r\n");
    TStringList lines;
    for (const char* w : {"6", "7", "10", "50"}) lines.Add(w);
    lines.SaveToFile(path.toStdString());
    QCOMPARE(ReadFile(path), QByteArray("6\r\n7\r\n10\r\n50\r\n"));
    QCOMPARE(ReadFile(path).size(), 14);
    QCOMPARE(QDir(dir_.path()).entryList({"paramètres*"}, QDir::Files | QDir::Hidden).size(), 1);
}

void TestSettingsFile::emptyListSavesAnEmptyFile() {
    const QString path = dir_.path() + "/empty.txt";
    TStringList().SaveToFile(path.toStdString());
    QCOMPARE(ReadFile(path), QByteArray());
}

void TestSettingsFile::unwritableFolderFailsAndKeepsTheOldFile() {
    if (geteuid() == 0) {
        // root writes anywhere; a missing folder makes the same failure for every user.
        const std::string path = (dir_.path() + "/missing/paramètres.txt").toStdString();
        TStringList lines;
        lines.Add("6");
        try {
            lines.SaveToFile(path);
            QFAIL("no failure");
        } catch (const EFCreateError& e) {
            QCOMPARE(e.Message(), "Impossible de créer le fichier " + path);
        }
        return;
    }
    const QString folder = dir_.path() + "/locked";
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/paramètres.txt";
    WriteFile(path, "8\r\n5\r\n10\r\n50\r\n");
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    TStringList lines;
    lines.Add("6");
    QVERIFY_THROWS_EXCEPTION(EFCreateError, lines.SaveToFile(path.toStdString()));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(ReadFile(path), QByteArray("8\r\n5\r\n10\r\n50\r\n"));
}

void TestSettingsFile::saveKilledMidwayNeverLeavesAPartialFile() {
    // A child saves a large list over and over; it is killed at varied moments. The file must
    // always hold either the old content or one whole new content.
    const QString path = dir_.path() + "/killed.txt";
    const QByteArray old = "6\r\n7\r\n10\r\n50\r\n";
    TStringList big;
    for (int i = 0; i < 200000; ++i) big.Add("LIGNE" + std::to_string(i));
    const QByteArray whole = QByteArray::fromStdString(big.Text());
    for (int attempt = 0; attempt < 20; ++attempt) {
        WriteFile(path, old);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            for (;;) big.SaveToFile(path.toStdString());
        }
        usleep(static_cast<useconds_t>(2000 + attempt * 1500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const QByteArray now = ReadFile(path);
        QVERIFY2(now == old || now == whole, qPrintable(QString("attempt %1: %2 bytes").arg(attempt).arg(now.size())));
    }
}

void TestSettingsFile::headlessGameUsesTheFileValues() {
    const QString path = dir_.path() + "/paramètres.txt";
    WriteFile(path, "5\r\n6\r\n1\r\n0\r\n");
    TStringList lines;
    const GameParameters params = ReadSettingsFile(lines, path.toStdString());
    GameState state;
    WordLists lists = MakeLists(5, {"TABLE"}, {"TABLE"});
    ScriptedRandom random;
    random.values = {0, 0};
    RecordingNotices notices;
    HeadlessWindow window;
    Game game(params, state, lists, random, notices, window);
    game.FormActivate();
    Propose(game, window, "TABLE");
    QCOMPARE(state.Score, 50 * (2 * 6 - 1));  // six rows
    QCOMPARE(notices.shown.back().text, std::string("Fini !"));  // one question
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
