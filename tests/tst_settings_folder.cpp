// The settings folder: where the per-user configuration folder and the game's data folder are,
// kept in the bytes the system gives, and how the missing folders are made.
#include "platform/StringList.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsFolder.h"
#include "support/SettingsFiles.h"

#include <QtTest>
#include <QTemporaryDir>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace pivro;

namespace {
// The account's home folder as the password database gives it.
QByteArray AccountHome() {
    const passwd* entry = getpwuid(getuid());
    return entry ? QByteArray(entry->pw_dir) : QByteArray();
}
} // namespace

class TestSettingsFolder : public QObject {
    Q_OBJECT
private slots:
    void dataFolderIsUnderTheUserConfigFolder();
    void missingFoldersAreCreatedOutermostFirst();
    void uncreatableFolderIsSilent();
    void foldersPastOneThatFailsAreNotAttempted();
    void configFolderKeepsTheSystemsBytes_data();
    void configFolderKeepsTheSystemsBytes();
    void settingsSavedAndReadUnderANonUtf8Folder();

private:
    QTemporaryDir dir_;
};

void TestSettingsFolder::dataFolderIsUnderTheUserConfigFolder() {
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    QCOMPARE(QString::fromStdString(UserConfigFolder()), dir_.path());
    const std::string path = MakeSettingsPath();
    QCOMPARE(QString::fromStdString(path), dir_.path() + "/Kerlin'Soft/Pivro/paramètres.txt");
    QVERIFY(QFileInfo(dir_.path() + "/Kerlin'Soft/Pivro").isDir());
    QCOMPARE(QString::fromStdString(DataFolder("")), QString("Kerlin'Soft/Pivro/"));
}

void TestSettingsFolder::missingFoldersAreCreatedOutermostFirst() {
    const QString deep = dir_.path() + "/a/b/c/";
    CreateFolders(deep.toStdString());
    QVERIFY(QFileInfo(deep).isDir());
    CreateFolders(deep.toStdString());  // all there already: nothing to do, no failure
    QVERIFY(QFileInfo(deep).isDir());
}

void TestSettingsFolder::uncreatableFolderIsSilent() {
    // A plain file where a folder should be: nothing is created and nothing is reported.
    WriteFile(dir_.path() + "/blocker", "x");
    CreateFolders((dir_.path() + "/blocker/Pivro/").toStdString());
    QVERIFY(!QFileInfo(dir_.path() + "/blocker/Pivro").exists());
}

void TestSettingsFolder::foldersPastOneThatFailsAreNotAttempted() {
    // Folders are made for real except one refused: nothing below it may be tried.
    const QString base = dir_.path() + "/deep";
    QVERIFY(QDir().mkpath(base));
    const std::string refused = (base + "/a/b/").toStdString();
    std::vector<std::string> attempts;
    CreateFolders((base + "/a/b/c/d/").toStdString(), [&](const std::string& folder) {
        attempts.push_back(folder);
        return folder != refused && MakeOneFolder(folder);
    });
    const std::vector<std::string> expected{(base + "/a/").toStdString(), refused};
    QCOMPARE(attempts, expected);
    QVERIFY(QFileInfo(base + "/a").isDir());
    QVERIFY(!QFileInfo(base + "/a/b").exists());
}

void TestSettingsFolder::configFolderKeepsTheSystemsBytes_data() {
    // XDG_CONFIG_HOME and HOME (a null value: not set), and the folder expected; "~" stands
    // for the account's home folder from the password database.
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray latin1 = "/tmp/caf\xE9";
    QTest::newRow("config folder in Latin-1") << latin1 << QByteArray("/home/x") << latin1;
    QTest::newRow("home in Latin-1") << QByteArray() << latin1 << latin1 + "/.config";
    // A relative or empty config folder would make the path depend on the working folder.
    QTest::newRow("relative config folder, home in Latin-1") << QByteArray("rel") << latin1 << latin1 + "/.config";
    QTest::newRow("empty config folder") << QByteArray("") << QByteArray("/home/x") << QByteArray("/home/x/.config");
    QTest::newRow("relative home") << QByteArray() << QByteArray("relative/home") << QByteArray("~/.config");
    QTest::newRow("relative home, relative config folder") << QByteArray("rel") << QByteArray("rel") << QByteArray("~/.config");
    QTest::newRow("empty home") << QByteArray("") << QByteArray("") << QByteArray("~/.config");
    QTest::newRow("no home") << QByteArray() << QByteArray() << QByteArray("~/.config");
    QTest::newRow("trailing separator") << QByteArray("/tmp/conf/") << QByteArray() << QByteArray("/tmp/conf");
    QTest::newRow("home at the root") << QByteArray() << QByteArray("/") << QByteArray("/.config");
}

void TestSettingsFolder::configFolderKeepsTheSystemsBytes() {
    QFETCH(QByteArray, configHome);
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, expected);
    const QByteArray account = AccountHome();
    if (expected.startsWith('~')) expected = (account == "/" ? QByteArray() : account) + expected.mid(1);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    };
    set("XDG_CONFIG_HOME", configHome);
    set("HOME", home);
    const QByteArray got = QByteArray::fromStdString(UserConfigFolder());
    set("HOME", oldHome.isEmpty() ? QByteArray() : oldHome);
    set("XDG_CONFIG_HOME", oldConfig.isEmpty() ? QByteArray() : oldConfig);
    QCOMPARE(got, expected);
}

void TestSettingsFolder::settingsSavedAndReadUnderANonUtf8Folder() {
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

QTEST_GUILESS_MAIN(TestSettingsFolder)
#include "tst_settings_folder.moc"
