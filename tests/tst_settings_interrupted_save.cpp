// Saves that never finish: a save killed or signalled midway leaves the old file or the whole
// new one, and the next save removes the temporary files that killed saves left.
#include "platform/FileReplace.h"
#include "platform/Process.h"
#include "platform/StringList.h"
#include "support/SettingsFiles.h"

#include <QtTest>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace pivro;

class TestSettingsInterruptedSave : public QObject {
    Q_OBJECT
private slots:
    void nextSaveRemovesStrayTemporaries();
    void temporaryNames_data();
    void temporaryNames();
    void saveKilledMidwayNeverLeavesAPartialFile();
    void endSignalDuringASaveLeavesNoTemporary_data();
    void endSignalDuringASaveLeavesNoTemporary();

private:
    QTemporaryDir dir_;
};

void TestSettingsInterruptedSave::nextSaveRemovesStrayTemporaries() {
    // What saves killed before their rename left: temporary files of the file's own pattern.
    // Beside them, names a save never gives, and things no save leaves, all to be kept.
    QTemporaryDir folder;
    const QString dir = folder.path();
    const QString path = dir + "/paramètres.txt";
    WriteFile(path, "8\r\n5\r\n3\r\n20\r\n");
    WriteFile(dir + "/paramètres.txt.Ab3dEf", "6\r\n7\r\n1");
    WriteFile(dir + "/paramètres.txt.zzzzzz", "");
    const QStringList kept{"autre.txt.Ab3dEf", "paramètres.txt.Ab3dE", "paramètres.txt.Ab3dEfg", "paramètres.txt.Ab-dEf",
                           "paramètres.txt.bAk.up", "paramètres.txtxAb3dEf", "paramètres.txt.Held00"};
    for (const QString& name : kept) WriteFile(dir + "/" + name, "x");
    QVERIFY(QDir().mkdir(dir + "/paramètres.txt.Folder"));
    QVERIFY(QFile::link(dir + "/autre.txt.Ab3dEf", dir + "/paramètres.txt.Link00"));
    QVERIFY(QFile::link(dir + "/paramètres.txt.Ab3dEf", dir + "/paramètres.txt.Other1"));  // removing it must not matter
    QCOMPARE(link((dir + "/autre.txt.Ab3dEf").toUtf8().constData(), (dir + "/paramètres.txt.Twice0").toUtf8().constData()), 0);
    // A save in progress elsewhere holds the lock on its temporary file.
    const int held = open((dir + "/paramètres.txt.Held00").toUtf8().constData(), O_RDONLY);
    QVERIFY(held >= 0);
    QCOMPARE(flock(held, LOCK_EX), 0);
    DefaultLines().SaveToFile(path.toStdString());
    close(held);
    QCOMPARE(ReadFile(path), QByteArray("6\r\n7\r\n10\r\n50\r\n"));
    QStringList expected = kept;
    expected << "paramètres.txt" << "paramètres.txt.Folder" << "paramètres.txt.Link00" << "paramètres.txt.Other1"
             << "paramètres.txt.Twice0";
    expected.sort();
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void TestSettingsInterruptedSave::temporaryNames_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("temporary");
    QTest::newRow("letters") << QByteArray("paramètres.txt.AbcXyz") << true;
    QTest::newRow("digits") << QByteArray("paramètres.txt.012345") << true;
    QTest::newRow("the file itself") << QByteArray("paramètres.txt") << false;
    QTest::newRow("five") << QByteArray("paramètres.txt.Abcde") << false;
    QTest::newRow("seven") << QByteArray("paramètres.txt.Abcdefg") << false;
    QTest::newRow("no full stop") << QByteArray("paramètres.txtAAbcdef") << false;
    QTest::newRow("a symbol") << QByteArray("paramètres.txt.Abc_ef") << false;
    QTest::newRow("a byte past ASCII") << QByteArray("paramètres.txt.Abc\xE9" "ef") << false;
    QTest::newRow("another file") << QByteArray("paramètres.tx.Abcdef") << false;
}

void TestSettingsInterruptedSave::temporaryNames() {
    QFETCH(QByteArray, name);
    QFETCH(bool, temporary);
    QCOMPARE(IsTemporaryName(name.toStdString(), "paramètres.txt"), temporary);
}

void TestSettingsInterruptedSave::saveKilledMidwayNeverLeavesAPartialFile() {
    // A child saves a large list over and over; it is killed at varied moments. The file must
    // always hold either the old content or one whole new content.
    const QString path = dir_.path() + "/killed.txt";
    const QByteArray old = "6\r\n7\r\n10\r\n50\r\n";
    StringList big;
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

void TestSettingsInterruptedSave::endSignalDuringASaveLeavesNoTemporary_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestSettingsInterruptedSave::endSignalDuringASaveLeavesNoTemporary() {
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

QTEST_GUILESS_MAIN(TestSettingsInterruptedSave)
#include "tst_settings_interrupted_save.moc"
