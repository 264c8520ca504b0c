// The settings file's reader: what the game start and the settings dialog make of the lines
// the file holds.
#include "game/Game.h"
#include "game/headless/HeadlessWindow.h"
#include "game/headless/RecordingNotices.h"
#include "settings/DialogFields.h"
#include "settings/SettingsFile.h"
#include "support/ScriptedRandom.h"
#include "support/SettingsFiles.h"
#include "support/TestLists.h"

#include <QtTest>
#include <QTemporaryDir>

using namespace pivro;

// Runs the same settings bytes through two readers: ReadSettingsFile, which gives the four numbers
// a game starts with, and ReadDialogFields, which gives the dialog's two item indexes, question
// text and slider value. A table pairs each byte string with both expected results, and every row
// goes through a real file, so a row also shows where the two readers part. The remaining tests
// cover paths with nothing to read and a headless game played with the values read. Registering
// both structs here lets them serve as table columns.
Q_DECLARE_METATYPE(pivro::GameParameters)
Q_DECLARE_METATYPE(pivro::DialogFields)

class TestSettingsReader : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this slot with the next by the _data suffix and runs the test once for each
    // row.
    void readerGivesTheGameAndTheDialogTheirValues_data();
    void readerGivesTheGameAndTheDialogTheirValues();
    void readerWithNoFileGivesDefaults();
    void headlessGameUsesTheFileValues();

private:
    // Shared by all tests. Two of them use the name paramètres.txt in it, so each writes its own
    // bytes before reading.
    QTemporaryDir dir_;
};

void TestSettingsReader::readerGivesTheGameAndTheDialogTheirValues_data() {
    // One reading of the file serves both: the game start applies the defaults and the board
    // sides' bounds; the dialog selects the nearest item, clamps the slider and shows the
    // question line as stored.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<pivro::GameParameters>("game");
    QTest::addColumn<pivro::DialogFields>("dialog");
    // The typed parameters turn the braced lists into structs, which a bare << could not deduce.
    // Values go in column order: bytes, game, dialog.
    auto row = [](const char* name, const QByteArray& b, GameParameters g, DialogFields d) { QTest::newRow(name) << b << g << d; };
    row("empty file", "", {6, 7, 10, 50}, {1, 2, "10", 50});
    // An empty line is not a missing one: the dialog shows empty text here but "10" in the row
    // above, while the game takes 10 in both.
    row("empty lines", "\r\n\r\n\r\n\r\n", {6, 7, 10, 50}, {1, 2, "", 50});
    row("default file", "6\r\n7\r\n10\r\n50\r\n", {6, 7, 10, 50}, {1, 2, "10", 50});
    row("two lines 8 and 5", "8\r\n5\r\n", {8, 5, 10, 50}, {3, 0, "10", 50});
    // The expected index is the value less 5, held between -1 and 4: 4 gives -1, and 10 gives 4,
    // the same as 9. The game replaces both values with its defaults, 6 and 7.
    row("4 and 10 out of bounds", "4\r\n10\r\n", {6, 7, 10, 50}, {-1, 4, "10", 50});
    row("5 and 9 kept", "5\r\n9\r\n", {5, 9, 10, 50}, {0, 4, "10", 50});
    row("10 columns", "10\r\n8\r\n", {6, 8, 10, 50}, {4, 3, "10", 50});
    // A blank after the digits makes the line no number; blanks before them are accepted, as the
    // next row shows.
    row("trailing blank", "7 \r\n", {6, 7, 10, 50}, {1, 2, "10", 50});
    row("leading blanks", "  7\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("plus sign", "+7\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("leading zero", "07\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("dollar hex", "$7\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("0x hex", "0x7\r\n", {7, 7, 10, 50}, {2, 2, "10", 50});
    row("negative", "-7\r\n", {6, 7, 10, 50}, {-1, 2, "10", 50});
    row("0 questions", "6\r\n7\r\n0\r\n50\r\n", {6, 7, 0, 50}, {1, 2, "0", 50});
    row("-3 questions", "6\r\n7\r\n-3\r\n50\r\n", {6, 7, -3, 50}, {1, 2, "-3", 50});
    row("1000 questions", "6\r\n7\r\n1000\r\n50\r\n", {6, 7, 1000, 50}, {1, 2, "1000", 50});
    // The 0 to 100 range binds the dialog alone; the game receives 150 unchanged.
    row("difficulty 150", "6\r\n7\r\n10\r\n150\r\n", {6, 7, 10, 150}, {1, 2, "10", 100});
    row("difficulty -20", "6\r\n7\r\n10\r\n-20\r\n", {6, 7, 10, -20}, {1, 2, "10", 0});
    row("count out of range", "6\r\n7\r\n2147483648\r\n50\r\n", {6, 7, 10, 50}, {1, 2, "2147483648", 50});
    // Hexadecimal may fill all 32 bits, so $FFFFFFFF reads as -1, whereas decimal 2147483648
    // above, one past the largest int, falls back to 10.
    row("count hex pattern -1", "6\r\n7\r\n$FFFFFFFF\r\n50\r\n", {6, 7, -1, 50}, {1, 2, "$FFFFFFFF", 50});
    row("LF only", "8\n5\n3\n20\n", {8, 5, 3, 20}, {3, 0, "3", 20});
    row("CR only", "8\r5\r3\r20\r", {8, 5, 3, 20}, {3, 0, "3", 20});
    row("last line without end", "8\r\n5\r\n3\r\n20", {8, 5, 3, 20}, {3, 0, "3", 20});
    // The mark stays part of the first line, so "8" is not read as a number and 6 is used; the
    // later lines are unaffected.
    row("byte-order mark", "\xEF\xBB\xBF" "8\r\n5\r\n3\r\n20\r\n", {6, 5, 3, 20}, {1, 0, "3", 20});
    // The explicit length carries the bytes past the NUL into the file. Reading stops there: 8 and
    // 5 count, 3 and 20 do not.
    row("NUL ends the text", QByteArray("8\r\n5\0\r\n3\r\n20\r\n", 13), {8, 5, 10, 50}, {3, 0, "10", 50});
    row("five lines", "8\r\n5\r\n3\r\n20\r\n9\r\n", {8, 5, 3, 20}, {3, 0, "3", 20});
    row("bad second line alone", "8\r\nabc\r\n3\r\n20\r\n", {8, 7, 3, 20}, {3, 2, "3", 20});
    row("bad first line alone", "x\r\n6\r\n7\r\n8\r\n", {6, 6, 7, 8}, {1, 1, "7", 8});
    row("bad lines alone", "x\r\n\r\n\r\ny\r\n", {6, 7, 10, 50}, {1, 2, "", 50});
    row("written by the dialog", "9\r\n5\r\n $C\r\n100\r\n", {9, 5, 12, 100}, {4, 0, " $C", 100});
    row("12, 4, abc, 150", "12\r\n4\r\nabc\r\n150\r\n", {6, 7, 10, 150}, {4, -1, "abc", 100});
    row("count kept as stored", "5\r\n9\r\n $C\r\n-20\r\n", {5, 9, 12, -20}, {0, 4, " $C", 0});
    // Taking 5 from this value overflows 32 bits; a wrapped result would be large and positive and
    // select item 4 instead of -1.
    row("most negative", "-2147483648\r\n-2147483648\r\n", {6, 7, 10, 50}, {-1, -1, "10", 50});
    row("one above the most negative", "-2147483647\r\n-2147483647\r\n", {6, 7, 10, 50}, {-1, -1, "10", 50});
    row("most negative in hexadecimal", "$80000000\r\n0x80000000\r\n", {6, 7, 10, 50}, {-1, -1, "10", 50});
    row("largest", "2147483647\r\n$7FFFFFFF\r\n1\r\n2147483647\r\n", {6, 7, 1, 2147483647}, {4, 4, "1", 100});
    row("difficulty most negative", "6\r\n7\r\n10\r\n-2147483648\r\n", {6, 7, 10, INT32_MIN}, {1, 2, "10", 0});
    row("hex pattern -1", "$FFFFFFFF\r\n4\r\n10\r\n$FFFFFFFF\r\n", {6, 7, 10, -1}, {-1, -1, "10", 0});
    row("out of range is not a number", "2147483648\r\n", {6, 7, 10, 50}, {1, 2, "10", 50});
}

void TestSettingsReader::readerGivesTheGameAndTheDialogTheirValues() {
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
    // Compared as QByteArray so that a failure prints both texts.
    QCOMPARE(QByteArray::fromStdString(shown.QuestionCount), QByteArray::fromStdString(dialog.QuestionCount));
    QCOMPARE(shown.Difficulty, dialog.Difficulty);
}

void TestSettingsReader::readerWithNoFileGivesDefaults() {
    QCOMPARE(ReadSettingsFile((dir_.path() + "/absent.txt").toStdString()), GameParameters{});
    QCOMPARE(ReadSettingsFile(dir_.path().toStdString()), GameParameters{});  // a folder, not a file
    // Nothing of an earlier read stays for the next: a file read, then gone, gives the defaults.
    const QString path = dir_.path() + "/gone.txt";
    // Every value differs from its default, so anything kept from this read would show after the
    // file is removed.
    WriteFile(path, "9\r\n9\r\n99\r\n99\r\n");
    QCOMPARE(ReadSettingsFile(path.toStdString()), (GameParameters{9, 9, 99, 99}));
    QCOMPARE(ReadDialogFields(path.toStdString()).QuestionCount, std::string("99"));
    QVERIFY(QFile::remove(path));
    QCOMPARE(ReadSettingsFile(path.toStdString()), GameParameters{});
    QCOMPARE(ReadDialogFields(path.toStdString()), DialogFields{});
}

void TestSettingsReader::headlessGameUsesTheFileValues() {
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
    // Gives 550; the default seven rows would give 650, so the score proves the file's row count
    // was used.
    QCOMPARE(state.Score, 50 * (2 * 6 - 1));  // six rows
    QCOMPARE(notices.shown.back().text, std::string("Fini !"));  // one question
}

// Supplies a main without a GUI application, so no display is needed. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSettingsReader)
#include "tst_settings_reader.moc"
