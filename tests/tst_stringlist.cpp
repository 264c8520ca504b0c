// The string list: splitting bytes into entries, positions.
#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "platform/StringList.h"

#include <QtTest>

using namespace pivro;

// Loads small byte texts into a StringList and checks the entries, their order, the errors for bad
// positions and the text given back. A slot whose name ends in _data fills the rows for the slot
// it is named after; Qt Test runs it first, then calls the test once per row, which fetches the
// columns by name and type. The slots share no state, so they can run alone.
Q_DECLARE_METATYPE(std::string)

namespace {
// Latin-1 turns each byte into one character, so bytes above 0x7F compare one for one, and the
// explicit size keeps a NUL from cutting an entry short.
QStringList EntriesOf(const StringList& list) {
    QStringList out;
    for (int i = 0; i < list.Count(); ++i) out << QString::fromLatin1(list[i].data(), static_cast<qsizetype>(list[i].size()));
    return out;
}
} // namespace

class TestStringList : public QObject {
    Q_OBJECT
private slots:
    void splitsBytesIntoEntries_data();
    void splitsBytesIntoEntries();
    void loadsFromTheStreamPositionAndReplacesContent();
    void entryByPositionFailsOutsideTheList_data();
    void entryByPositionFailsOutsideTheList();
    void addKeepsRepeatsAndClearEmpties();
    void missingResourceIsReportedByName();
};

void TestStringList::splitsBytesIntoEntries_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("empty text") << QByteArray() << QStringList{};
    QTest::newRow("CR LF lines") << QByteArray("AB\r\nCD\r\n") << QStringList{"AB", "CD"};
    QTest::newRow("last line without end") << QByteArray("AB\r\nCD") << QStringList{"AB", "CD"};
    QTest::newRow("lone LF") << QByteArray("AB\nCD\n") << QStringList{"AB", "CD"};
    QTest::newRow("lone CR") << QByteArray("AB\rCD\r") << QStringList{"AB", "CD"};
    QTest::newRow("empty line between CR LF") << QByteArray("A\r\n\r\nB") << QStringList{"A", "", "B"};
    // CR LF is one line end only in that order: here LF ends "A", CR ends an empty line, and "B"
    // is left as the unended last line.
    QTest::newRow("LF then CR ends two lines") << QByteArray("A\n\rB") << QStringList{"A", "", "B"};
    QTest::newRow("only a line end") << QByteArray("\r\n") << QStringList{""};
    // The length is given because a plain literal would stop at its NUL. "C" still counts as an
    // entry, while "D" and the line after it are dropped.
    QTest::newRow("NUL ends the text") << QByteArray("AB\r\nC\0D\r\nEF\r\n", 12) << QStringList{"AB", "C"};
    QTest::newRow("NUL first") << QByteArray("\0AB", 3) << QStringList{};
    QTest::newRow("same line twice") << QByteArray("MOT\r\nMOT\r\n") << QStringList{"MOT", "MOT"};
    QTest::newRow("blanks kept") << QByteArray(" A \r\n") << QStringList{" A "};
    // The literal is split because "6" is a hex digit and would otherwise be read as part of the
    // \xBF escape.
    QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF" "6\r\n") << QStringList{QString::fromLatin1("\xEF\xBB\xBF" "6")};
}

void TestStringList::splitsBytesIntoEntries() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    StringList list;
    // An entry from before the load must not survive it, even in the rows that expect no entries.
    list.Add("old");
    BytesStream stream(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    list.LoadFromStream(stream);
    QCOMPARE(EntriesOf(list), entries);
    QCOMPARE(list.Count(), entries.size());
}

void TestStringList::loadsFromTheStreamPositionAndReplacesContent() {
    const std::string bytes = "SKIP\r\nKEEP\r\n";
    BytesStream stream(bytes);
    // Six bytes are "SKIP" with its CR LF, so the load starts exactly at "KEEP".
    char skipped[6];
    stream.ReadBuffer(skipped, sizeof skipped);  // the first line, read by someone else
    StringList list;
    list.Add("A");
    list.Add("B");
    list.LoadFromStream(stream);
    QCOMPARE(EntriesOf(list), QStringList{"KEEP"});
}

void TestStringList::entryByPositionFailsOutsideTheList_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("message");
    // Three entries take positions 0 to 2, so 3 is the first one refused.
    QTest::newRow("one past the end") << 3 << "Indice de liste hors limites (3)";
    QTest::newRow("negative") << -1 << "Indice de liste hors limites (-1)";
    QTest::newRow("far") << 1000 << "Indice de liste hors limites (1000)";
}

void TestStringList::entryByPositionFailsOutsideTheList() {
    QFETCH(int, position);
    QFETCH(QString, message);
    StringList list;
    list.Add("A");
    list.Add("B");
    list.Add("C");
    try {
        (void)list[position];
        // QFAIL leaves the test here, so a call that throws nothing cannot pass.
        QFAIL("no failure");
    } catch (const ListIndexError& e) {
        QCOMPARE(QString::fromStdString(e.Message()), message);
    }
}

void TestStringList::addKeepsRepeatsAndClearEmpties() {
    StringList list;
    list.Add("X");
    list.Add("Y");
    list.Add("X");
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list[0], std::string("X"));
    QCOMPARE(list[2], std::string("X"));  // the last position is inside the list
    // Text() ends every entry with CR LF, the last one included.
    QCOMPARE(QByteArray::fromStdString(list.Text()), QByteArray("X\r\nY\r\nX\r\n"));
    list.Clear();
    QCOMPARE(list.Count(), 0);
    QCOMPARE(list.Text(), std::string());
}

void TestStringList::missingResourceIsReportedByName() {
    QtResourceLookup lookup(":/nowhere/");
    try {
        (void)OpenResource(lookup, "F7");
        QFAIL("no failure");
    } catch (const ResourceNotFound& e) {
        // The message carries the bare name, without the lookup's ":/nowhere/" prefix.
        QCOMPARE(QString::fromStdString(e.Message()), QString("Ressource F7 non trouvée"));
    }
}

QTEST_GUILESS_MAIN(TestStringList)
#include "tst_stringlist.moc"
