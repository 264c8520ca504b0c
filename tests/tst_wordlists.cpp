// The built-in word lists: their loading order, failures, format and lookup.
#include "game/headless/RecordingNotices.h"
#include "platform/Exceptions.h"
#include "platform/Streams.h"
#include "platform/StringList.h"
#include "words/WordLists.h"

#include <QtTest>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

using namespace pivro;

// A list views its own text (text_ may point into ownText_), so a copied or moved list would
// read another list's bytes, or freed ones: neither may compile. The tables hold the lists
// through pointers and move freely.
static_assert(!std::is_copy_constructible_v<WordList> && !std::is_copy_assignable_v<WordList>);
static_assert(!std::is_move_constructible_v<WordList> && !std::is_move_assignable_v<WordList>);
static_assert(std::is_nothrow_move_constructible_v<WordLists>);

namespace {

// Opens the real built-in lists, logging each name, with one name missing or unreadable.
class TestLookup : public ResourceLookup {
public:
    // Missing makes Open return null, Unreadable hands out a stream that fails while being read.
    // With None, every name goes to the real lists.
    enum class Fault { None, Missing, Unreadable };
    TestLookup(std::string faulty = {}, Fault fault = Fault::None) : faulty_(std::move(faulty)), fault_(fault) {}
    // Mutable because Open is const. The name is logged before the fault is tried, so a list that
    // fails is still the last entry of the log.
    mutable std::vector<std::string> opened;

    std::unique_ptr<Stream> Open(const std::string& name) const override {
        opened.push_back(name);
        if (name == faulty_ && fault_ == Fault::Missing) return nullptr;
        if (name == faulty_ && fault_ == Fault::Unreadable) return std::make_unique<BrokenStream>();
        return real_.Open(name);
    }

private:
    // Claims bytes it cannot deliver, as a damaged medium would.
    class BrokenStream : public Stream {
    public:
        // Delivers nothing while Size promises 100 bytes, so whoever reads the whole content gets
        // less than announced. This is how the "E8 unreadable" row provokes its reading error.
        std::size_t Read(char*, std::size_t) override { return 0; }
        std::size_t Size() const override { return 100; }
        std::size_t Position() const override { return 0; }
    };
    QtResourceLookup real_{":/words/"};
    std::string faulty_;
    Fault fault_;
};

// Reads the raw resource without going through WordList, so the format and order tests judge the
// stored bytes and not what the loader made of them. A resource that cannot be opened gives an
// empty string, which those tests reject.
std::string ResourceBytes(const std::string& name) {
    QFile file(QString::fromStdString(":/words/" + name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// The entries of a built-in list, split at its CR LF line ends.
std::vector<std::string> ResourceWords(const std::string& name) {
    const std::string bytes = ResourceBytes(name);
    std::vector<std::string> words;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        // A tail without CR LF is dropped: "AB\r\nCD" gives only AB. The format test is the one
        // that refuses such a tail.
        if (end == std::string::npos) break;
        words.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return words;
}

} // namespace

class TestWordLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void loadsTheTenListsInOrder();
    void firstFailureIsFatalAndStopsTheLoading_data();
    void firstFailureIsFatalAndStopsTheLoading();
    void shippedListsHaveTheExpectedFormat_data();
    void shippedListsHaveTheExpectedFormat();
    void ourListsAreSortedWithoutRepeats_data();
    void ourListsAreSortedWithoutRepeats();
    void easyListsLeaveOutTheWordsTheReadingsExcluded_data();
    void easyListsLeaveOutTheWordsTheReadingsExcluded();
    void lookupMatchesWholeEntriesIgnoringCase_data();
    void lookupMatchesWholeEntriesIgnoringCase();
    void lookupAgreesWithIndexOf_data();
    void lookupAgreesWithIndexOf();
    void everyEntryIsFoundInEitherCase();
    void lookupOnEmptyListFindsNothing();
    void sameEntriesAsTheStringList_data();
    void sameEntriesAsTheStringList();

private:
    // Loaded once and shared by the lookup tests. Tests that need a failure or a fresh log load
    // tables of their own.
    WordLists shipped_;  // the ten lists as the program loads them
};

void TestWordLists::initTestCase() {
    TestLookup lookup;
    RecordingNotices notices;
    // When initTestCase fails, Qt Test runs none of the test functions, so the later ones can
    // dereference the pointers in shipped_ without checking them.
    QVERIFY(LoadWordLists(shipped_, lookup, notices));
}

void TestWordLists::loadsTheTenListsInOrder() {
    TestLookup lookup;
    RecordingNotices notices;
    WordLists lists;
    QVERIFY(LoadWordLists(lists, lookup, notices));
    // For each length the expert list comes before the easy one. The failure test builds on this
    // order: when F7 fails, E7 has already been loaded.
    QCOMPARE(lookup.opened, (std::vector<std::string>{"E5", "F5", "E6", "F6", "E7", "F7", "E8", "F8", "E9", "F9"}));
    QVERIFY(notices.shown.empty());
    QCOMPARE(notices.terminationRequests, 0);
    int expertEntries = 0;
    // The tables are indexed by the word length itself, so the first list is at 5, not at 0.
    for (int n = 5; n <= 9; ++n) {
        QVERIFY(lists.Expert[n]->Count() > 1000);
        QVERIFY(lists.Easy[n]->Count() > 1000);
        expertEntries += lists.Expert[n]->Count();
    }
    // Lower bounds rather than exact counts: words can be added or removed without touching this
    // test, while a list cut short still fails it.
    QVERIFY(expertEntries > 150000);
}

void TestWordLists::firstFailureIsFatalAndStopsTheLoading_data() {
    QTest::addColumn<QString>("faulty");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("failingLength");
    QTest::addColumn<QString>("message");
    // The rows cover a failure in the middle, at the very first list and at the very last one,
    // then a list that opens but cannot be read, which has a message of its own.
    QTest::newRow("F7 missing") << "F7" << true << 7 << "Erreur fatale !\nRessource F7 non trouvée";
    QTest::newRow("E5 missing") << "E5" << true << 5 << "Erreur fatale !\nRessource E5 non trouvée";
    QTest::newRow("F9 missing") << "F9" << true << 9 << "Erreur fatale !\nRessource F9 non trouvée";
    QTest::newRow("E8 unreadable") << "E8" << false << 8 << "Erreur fatale !\nErreur de lecture du flux";
}

void TestWordLists::firstFailureIsFatalAndStopsTheLoading() {
    QFETCH(QString, faulty);
    QFETCH(bool, missing);
    QFETCH(int, failingLength);
    QFETCH(QString, message);
    TestLookup lookup(faulty.toStdString(), missing ? TestLookup::Fault::Missing : TestLookup::Fault::Unreadable);
    RecordingNotices notices;
    WordLists lists;
    QVERIFY(!LoadWordLists(lists, lookup, notices));

    // One notice and one request to terminate: a failure must not be reported again for the lists
    // that follow it.
    QCOMPARE(notices.shown.size(), std::size_t(1));
    const Notice& n = notices.shown[0];
    QCOMPARE(n.kind, NoticeKind::Error);
    QCOMPARE(QString::fromStdString(n.text), message);
    QCOMPARE(n.sound, NoticeSound::Error);
    QCOMPARE(notices.terminationRequests, 1);
    // The faulty name is the last one opened, which shows that loading stopped there.
    QCOMPARE(QString::fromStdString(lookup.opened.back()), faulty);

    // Lengths before the failing one are complete. For F7 these are 5 and 6; for E5 the loop has
    // no rounds.
    for (int len = 5; len < failingLength; ++len) {
        QVERIFY(lists.Expert[len] && lists.Expert[len]->Count() > 0);
        QVERIFY(lists.Easy[len] && lists.Easy[len]->Count() > 0);
    }
    // The failing length has both lists; the expert one is whole when only the easy one failed.
    QVERIFY(lists.Expert[failingLength] && lists.Easy[failingLength]);
    // Empty in each case: either the easy list is the one that failed, or the expert list failed
    // first and the easy one was not reached.
    QCOMPARE(lists.Easy[failingLength]->Count(), 0);
    // True on both sides for F7, since E7 was read before it; false on both sides for E8, whose
    // expert list is itself the one that failed.
    QCOMPARE(lists.Expert[failingLength]->Count() > 0, faulty.startsWith('F'));
    // Lengths after the failing one have no list objects at all, so their pointers are still null.
    // For F9 there is no such length and nothing is checked.
    for (int len = failingLength + 1; len <= 9; ++len) {
        QVERIFY(!lists.Expert[len]);
        QVERIFY(!lists.Easy[len]);
    }
}

void TestWordLists::shippedListsHaveTheExpectedFormat_data() {
    QTest::addColumn<int>("n");
    for (int n = 5; n <= 9; ++n) QTest::addRow("length %d", n) << n;
}

// What the game relies on: n capitals A-Z and CR LF per entry, every easy word in the expert
// list of its length.
void TestWordLists::shippedListsHaveTheExpectedFormat() {
    QFETCH(int, n);
    const auto len = static_cast<std::size_t>(n);
    std::set<std::string> expert;
    // E must come before F: the first pass fills the set that the second pass looks its words up
    // in.
    for (const char kind : {'E', 'F'}) {
        const std::string bytes = ResourceBytes(std::string(1, kind) + std::to_string(n));
        QVERIFY(!bytes.empty());
        // Each entry takes n letters and two bytes of line end, 7 bytes for n = 5. A zero
        // remainder also keeps the substr and compare calls below within the bytes.
        QCOMPARE(bytes.size() % (len + 2), std::size_t(0));
        for (std::size_t at = 0; at < bytes.size(); at += len + 2) {
            const std::string word = bytes.substr(at, len);
            // The loop moves by a fixed stride, so a word of another length shifts its line end
            // away from this place and is caught here.
            QVERIFY2(bytes.compare(at + len, 2, "\r\n") == 0, word.c_str());
            for (char c : word) QVERIFY2(c >= 'A' && c <= 'Z', word.c_str());
            if (kind == 'E') expert.insert(word);
            else QVERIFY2(expert.count(word) == 1, ("easy word not in expert list: " + word).c_str());
        }
    }
}

void TestWordLists::ourListsAreSortedWithoutRepeats_data() {
    QTest::addColumn<QString>("name");
    for (const char kind : {'E', 'F'})
        for (int n = 5; n <= 9; ++n) QTest::addRow("%c%d", kind, n) << QStringLiteral("%1%2").arg(kind).arg(n);
}

// The game takes entries in any order, and repeats (a repeated easy word is drawn more
// often). Our lists hold each word once, in alphabetical order, so that every easy word is
// as likely as the others and the list generator compares them line by line.
void TestWordLists::ourListsAreSortedWithoutRepeats() {
    QFETCH(QString, name);
    const std::vector<std::string> words = ResourceWords(name.toStdString());
    QVERIFY(!words.empty());
    // Comparing neighbours is enough: if each word is strictly less than the next, no word can
    // come back further on. The equality check goes first only to give repeats their own message.
    for (std::size_t i = 1; i < words.size(); ++i) {
        QVERIFY2(words[i - 1] != words[i], ("repeated: " + words[i]).c_str());
        QVERIFY2(words[i - 1] < words[i], ("out of order: " + words[i - 1] + " before " + words[i]).c_str());
    }
}

void TestWordLists::easyListsLeaveOutTheWordsTheReadingsExcluded_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("minimum");
    // First reading: unfair answers; second: words that are not common.
    QTest::newRow("first reading") << "f_review_exclude.tsv" << 1000;
    // The minimum guards against a filter file that is empty or cut short, which would otherwise
    // pass with few words checked or none.
    QTest::newRow("second reading") << "f_common_exclude.tsv" << 3000;
}

// Every word a reading of the easy lists took out stays out of them, and stays in the expert
// list of its length: it is still a valid proposal.
void TestWordLists::easyListsLeaveOutTheWordsTheReadingsExcluded() {
    QFETCH(QString, file);
    QFETCH(int, minimum);
    // The macro is a string literal naming the folder, so the compiler joins it to the slash that
    // follows it.
    QFile filter(QStringLiteral(PIVRO_WORDLIST_FILTERS "/") + file);
    QVERIFY2(filter.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(filter.fileName()));
    // Both maps are keyed by word length, so an excluded word is looked up directly in the sets
    // for its own size.
    std::map<std::size_t, std::set<std::string>> expert, easy;
    for (std::size_t n = 5; n <= 9; ++n) {
        for (std::string& w : ResourceWords("E" + std::to_string(n))) expert[n].insert(std::move(w));
        for (std::string& w : ResourceWords("F" + std::to_string(n))) easy[n].insert(std::move(w));
    }
    int excluded = 0;
    while (!filter.atEnd()) {
        const QByteArray line = filter.readLine().trimmed();
        if (line.isEmpty()) continue;
        // The word is the first column of the line; what follows the tab is ignored.
        const std::string word = line.left(line.indexOf('\t')).toStdString();
        // Checked before the maps are indexed, because operator[] would quietly create an empty
        // set for a length that has no list.
        QVERIFY2(word.size() >= 5 && word.size() <= 9, word.c_str());
        QVERIFY2(easy[word.size()].count(word) == 0, ("excluded word in an easy list: " + word).c_str());
        QVERIFY2(expert[word.size()].count(word) == 1, ("excluded word not in the expert list: " + word).c_str());
        ++excluded;
    }
    QVERIFY(excluded >= minimum);
}

void TestWordLists::lookupMatchesWholeEntriesIgnoringCase_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("position");
    // The list below: TABLE, BALLE, TABLE, ÉCOLE (Windows-1252), ŒUVRE.
    QTest::newRow("exact") << QByteArray("BALLE") << 1;
    QTest::newRow("small letters") << QByteArray("balle") << 1;
    QTest::newRow("mixed case") << QByteArray("TaBlE") << 0;
    QTest::newRow("first of repeats") << QByteArray("TABLE") << 0;
    QTest::newRow("prefix") << QByteArray("TABL") << -1;
    QTest::newRow("extension") << QByteArray("TABLES") << -1;
    QTest::newRow("substring") << QByteArray("ABL") << -1;
    QTest::newRow("accented small letter") << QByteArray("\xE9" "cole") << 3;
    QTest::newRow("accent not ignored") << QByteArray("ECOLE") << -1;
    QTest::newRow("oe ligature pairs") << QByteArray("\x9C" "UVRE") << 4;
    QTest::newRow("empty") << QByteArray("") << -1;
}

// The scan and the index give the same answers, with lines of one length (laid out by their
// stride) and with lone LF line ends (split line by line).
void TestWordLists::lookupMatchesWholeEntriesIgnoringCase() {
    QFETCH(QByteArray, text);
    QFETCH(int, position);
    const std::string_view word(text.constData(), static_cast<std::size_t>(text.size()));
    for (const char* end : {"\r\n", "\n"}) {
        std::string bytes;
        for (const char* w : {"TABLE", "BALLE", "TABLE", "\xC9" "COLE", "\x8C" "UVRE"}) bytes.append(w).append(end);
        WordList list;
        list.LoadFromBytes(bytes);
        QCOMPARE(list.IndexOf(word), position);
        QCOMPARE(list.Contains(word), position != -1);
    }
    QCOMPARE(WordList().IndexOf(word), -1);
}

void TestWordLists::lookupAgreesWithIndexOf_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("present") << QByteArray("TABLE");
    QTest::newRow("small letters") << QByteArray("table");
    QTest::newRow("mixed") << QByteArray("tAbLe");
    // TABL and TABLEE differ from TABLE only in length, so a lookup that compared just the common
    // letters would wrongly find them.
    QTest::newRow("prefix") << QByteArray("TABL");
    QTest::newRow("extension") << QByteArray("TABLEE");
    QTest::newRow("absent") << QByteArray("QZXWV");
    QTest::newRow("empty") << QByteArray("");
    // The literal is split because B is a hexadecimal digit: written in one piece, the escape
    // would take it in as part of the number.
    QTest::newRow("accented") << QByteArray("T\xC2" "BLE");
    QTest::newRow("nine letters") << QByteArray("ABANDONNE");
    // Differs from the row above in its last letter only, so the comparison has to reach the end
    // of the word.
    QTest::newRow("nine absent") << QByteArray("ABANDONNZ");
}

void TestWordLists::lookupAgreesWithIndexOf() {
    QFETCH(QByteArray, word);
    const std::string w = word.toStdString();
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        const WordList& list = *shipped_.Expert[n];
        // The two lookups are compared with each other, not with an expected answer, so a row need
        // not say which lists hold its word. Every word is tried in the lists of all lengths,
        // including those where it cannot fit.
        QCOMPARE(list.Contains(w), list.IndexOf(w) != -1);
    }
}

void TestWordLists::everyEntryIsFoundInEitherCase() {
    const WordList& e5 = *shipped_.Expert[5];
    for (int i = 0; i < e5.Count(); ++i) {
        std::string lower(e5[i]);
        // Plain arithmetic is enough because the entries hold only A to Z: 'T' is 19 places after
        // 'A' and becomes the letter 19 places after 'a', 't'.
        for (char& c : lower) c = static_cast<char>(c - 'A' + 'a');
        QVERIFY(e5.Contains(e5[i]));
        QVERIFY(e5.Contains(lower));
    }
}

void TestWordLists::lookupOnEmptyListFindsNothing() {
    WordList list;
    QVERIFY(!list.Contains("TABLE"));
    QVERIFY(!list.Contains(""));
    list.LoadFromBytes("A\r\n\r\nB\r\nA\n");
    QCOMPARE(list.Count(), 4);
    QVERIFY(list.Contains("a"));
    QVERIFY(list.Contains(""));  // the first lookup indexes the list
    QVERIFY(!list.Contains("AB"));
    list.LoadFromBytes("C\r\n");  // a new content drops the index: no stale answer
    QVERIFY(!list.Contains("a"));
    QVERIFY(list.Contains("c"));
    list.LoadFromBytes("A\r\n\r\nB\r\nA\n");
    QVERIFY(list.Contains(""));
    QVERIFY(list.Contains("a"));
    QVERIFY(!list.Contains("AB"));
    QCOMPARE(list.IndexOf("b"), 2);
    QCOMPARE(list[3], std::string_view("A"));
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list[4]);
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list[-1]);
}

void TestWordLists::sameEntriesAsTheStringList_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one length, CR LF") << QByteArray("TABLE\r\nBALLE\r\n");
    QTest::newRow("one length, last line without end") << QByteArray("TABLE\r\nBALLE");
    QTest::newRow("a shorter line") << QByteArray("TABLE\r\nBAL\r\n");
    QTest::newRow("line end inside a stride") << QByteArray("AB\r\nC\nD\r\n");
    // The size is given because the text holds a NUL: without it QByteArray would stop there and
    // lose the last three bytes.
    QTest::newRow("NUL inside") << QByteArray("AB\r\nC\0\r\n", 8);
    // The first line takes 4 bytes and the whole text 12, yet there are two entries, not three: a
    // size that divides evenly does not prove that all lines are equally long.
    QTest::newRow("a longer line, size a multiple of the first") << QByteArray("AB\r\nCDEFGH\r\n");
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n");
    QTest::newRow("LF only") << QByteArray("AB\nCD\n");
}

void TestWordLists::sameEntriesAsTheStringList() {
    QFETCH(QByteArray, bytes);
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    StringList reference;
    reference.LoadFromBytes(view);
    WordList list;
    list.LoadFromBytes(view);
    QCOMPARE(list.Count(), reference.Count());
    for (int i = 0; i < reference.Count(); ++i) {
        QCOMPARE(list[i], std::string_view(reference[i]));
        QVERIFY(list.Contains(reference[i]));
    }
    QVERIFY_THROWS_EXCEPTION(ListIndexError, list[reference.Count()]);
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWordLists)
#include "tst_wordlists.moc"
