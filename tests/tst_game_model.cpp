// Thousands of seeded games on the real word lists, each checked step by step against a small
// model of the rules written here independently of the game code.
#include "game/Game.h"
#include "game/headless/HeadlessWindow.h"
#include "game/headless/RecordingNotices.h"
#include "platform/Random.h"
#include "platform/Streams.h"
#include "words/WordLists.h"

#include <QtTest>
#include <random>
#include <unordered_set>

using namespace pivro;

namespace {

struct Model {
    GameParameters p;
    const WordLists& lists;
    const std::vector<std::unordered_set<std::string>>& dictionaries;  // by length, capitals only
    SeededRandom random;
    std::string answer;
    // Indexed by column first, then row, both from 0. A row index of 9 would land in row 0 of the
    // next column.
    char letters[9][9];
    // 0 means no match or not yet played, 1 the right letter in the right place, 2 a letter the
    // answer has elsewhere.
    int marks[9][9];
    // Per column, whether the answer's letter there is known; it lasts from row to row until the
    // next question.
    bool found[9];
    int question = 0, row = 0, score = 0;
    bool closed = false;
    std::vector<std::string> events;
    // A proposal is judged only from the draw of a question until it is won or its last row
    // is judged; outside that time (before the first game, after the last) it does nothing.
    bool open = false;
    static constexpr int kLargest = 2147483647;

    void Start() {
        question = score = 0;
        events.push_back("score:Score : 0 Pts");
        Next();
    }
    void Next() {
        if (question == p.QuestionCount) {
            events.push_back("notice:Fini !");
            events.push_back("close");
            closed = true;
            open = false;
            return;
        }
        if (question < kLargest) ++question;
        events.push_back("question:Question n°" + std::to_string(question));
        const bool expert = random.Draw(100) < p.Difficulty;
        const WordList& list = expert ? *lists.Expert[p.WordLength] : *lists.Easy[p.WordLength];
        answer = list[random.Draw(list.Count())];
        row = 0;
        for (auto& col : letters) for (char& ch : col) ch = ' ';
        for (auto& col : marks) for (int& m : col) m = 0;
        for (bool& b : found) b = false;
        letters[0][0] = answer[0];
        marks[0][0] = 1;
        found[0] = true;
        open = true;
    }
    bool InDictionary(std::string g) const {
        for (char& ch : g) if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        return dictionaries[static_cast<std::size_t>(p.WordLength)].count(g) > 0;
    }
    void Propose(const std::string& g) {
        if (!open) return;
        const int n = p.WordLength;
        ++row;
        const std::string lose = "\n\nVous perdez donc une ligne tant pis pour vous !";
        if (static_cast<int>(g.size()) != n) {
            events.push_back("notice:Erreur !\n\nVotre mot n'est pas de la bonne taille !" + lose);
        } else if (!InDictionary(g)) {
            events.push_back("notice:Erreur !\n\nVotre mot n'est pas dans le dictionnaire !" + lose);
        } else {
            for (int c = 0; c < n; ++c) {
                const char ch = g[static_cast<std::size_t>(c)];
                int m = 0;
                if (ch == answer[static_cast<std::size_t>(c)]) { m = 1; found[c] = true; }
                else for (char a : answer) if (a == ch) m = 2;
                marks[c][row - 1] = m;
                letters[c][row - 1] = ch;
            }
            if (g == answer) {
                open = false;
                events.push_back("notice:Gagné !");
                score += std::min(50 * (2 * p.RowCount - row), kLargest - score);
                events.push_back("score:Score : " + std::to_string(score) + " Pts");
                Next();
                return;
            }
        }
        if (row < p.RowCount)
            for (int c = 0; c < n; ++c)
                if (found[c]) { letters[c][row] = answer[static_cast<std::size_t>(c)]; marks[c][row] = 1; }
        if (row == p.RowCount) {
            open = false;
            events.push_back("notice:la réponse était : " + answer + " !");
            Next();
        }
    }
};

// Compares the events and, while a game is under way, the counters and the played cells;
// wholeBoard compares every cell of the tables, at every moment.
std::string Compare(const Model& m, const GameState& s, const std::vector<std::string>& events, bool closed,
                    bool wholeBoard = false) {
    if (events != m.events) {
        std::string e = "events differ; model:";
        for (const auto& x : m.events) e += " [" + x + "]";
        e += " game:";
        for (const auto& x : events) e += " [" + x + "]";
        return e;
    }
    if (closed != m.closed) return "closing differs";
    if (m.closed && !wholeBoard) return {};
    if (s.Answer != m.answer) return "answer " + s.Answer + " vs " + m.answer;
    if (s.CurrentRow != m.row || s.QuestionNumber != m.question || s.Score != m.score)
        return "row, question, score " + std::to_string(s.CurrentRow) + ", " + std::to_string(s.QuestionNumber) + ", " +
               std::to_string(s.Score) + " vs " + std::to_string(m.row) + ", " + std::to_string(m.question) + ", " +
               std::to_string(m.score);
    const int columns = wholeBoard ? kBoardSize : m.p.WordLength, rows = wholeBoard ? kBoardSize : m.p.RowCount;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (s.CellLetters[c][r] != m.letters[c][r] || static_cast<int>(s.CellMarks[c][r]) != m.marks[c][r])
                return "cell " + std::to_string(c) + "," + std::to_string(r) + " differs";
    if (wholeBoard)
        for (int c = 0; c < kBoardSize; ++c)
            if (s.FoundLetters[c] != m.found[c]) return "found letter " + std::to_string(c) + " differs";
    return {};
}

// One seeded game beside its model: the game in a headless window whose log also takes the
// notices shown, and the model drawing from a random source of the same seed.
struct Played {
    GameState state;
    SeededRandom random;
    RecordingNotices notices;
    HeadlessWindow window;
    Game game;
    Model model;

    Played(const GameParameters& p, std::uint64_t seed, const WordLists& lists,
           const std::vector<std::unordered_set<std::string>>& dictionaries)
        : random(seed), game(p, state, lists, random, notices, window),
          model{p, lists, dictionaries, SeededRandom(seed), {}, {}, {}, {}, 0, 0, 0, false, {}, false} {
        notices.onPresent = [this](const Notice& n) { window.log.push_back("notice:" + n.text); };
    }

    // What the model records too: the labels set, the notices shown and the closing.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& e : window.log)
            if (e.rfind("question:", 0) == 0 || e.rfind("score:", 0) == 0 || e.rfind("notice:", 0) == 0 || e == "close")
                out.push_back(e);
        return out;
    }

    std::string Difference(bool wholeBoard = false) const {
        return Compare(model, state, Events(), window.closedWithOk, wholeBoard);
    }
};

} // namespace

class TestGameModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void seededGamesMatchTheModel_data();
    void seededGamesMatchTheModel();
    void anyOrderOfCallsStaysInTheBoard_data();
    void anyOrderOfCallsStaysInTheBoard();

private:
    WordLists lists_;
    // Ten sets, so that a word length indexes its set directly; those below 5 stay empty.
    std::vector<std::unordered_set<std::string>> dictionaries_{10};
};

void TestGameModel::initTestCase() {
    RecordingNotices notices;
    QVERIFY(LoadWordLists(lists_, QtResourceLookup(":/words/"), notices));
    // Filled from the expert lists alone, so an easy answer can be won only if the expert list of
    // its length has it too.
    for (int n = 5; n <= 9; ++n)
        for (int i = 0; i < lists_.Expert[n]->Count(); ++i) dictionaries_[static_cast<std::size_t>(n)].insert(std::string((*lists_.Expert[n])[i]));
}

// The seeds in ranges, one data row each: tests/CMakeLists.txt runs each row as a test of its
// own, so that the ranges share the cores (keep its list of rows in step with these).
static void AddSeedRanges(std::uint64_t seeds, std::uint64_t ranges) {
    QTest::addColumn<quint64>("first");
    QTest::addColumn<quint64>("last");
    for (std::uint64_t r = 0; r < ranges; ++r) {
        const std::uint64_t first = r * seeds / ranges + 1, last = (r + 1) * seeds / ranges;
        QTest::addRow("seeds %llu to %llu", static_cast<unsigned long long>(first), static_cast<unsigned long long>(last))
            << quint64{first} << quint64{last};
    }
}

void TestGameModel::seededGamesMatchTheModel_data() { AddSeedRanges(10000, 4); }

void TestGameModel::seededGamesMatchTheModel() {
    QFETCH(quint64, first);
    QFETCH(quint64, last);
    const int games = static_cast<int>(last - first + 1);
    const int questionCounts[] = {-1, 0, 1, 2, 3};
    const int difficulties[] = {-10, 0, 30, 50, 100, 120};
    int proposals = 0, wins = 0;
    for (std::uint64_t seed = first; seed <= last; ++seed) {
        std::mt19937_64 driver(seed * 7919);
        auto pick = [&](int n) { return static_cast<int>(driver() % static_cast<std::uint64_t>(n)); };
        GameParameters p{5 + pick(5), 5 + pick(5), questionCounts[pick(5)], difficulties[pick(6)]};
        Played played(p, seed, lists_, dictionaries_);
        const GameState& state = played.state;
        Model& model = played.model;
        played.game.StartGame();
        model.Start();
        std::string diff = played.Difference();
        for (int step = 0; diff.empty() && !model.closed && step < 60; ++step) {
            const WordList& expert = *lists_.Expert[p.WordLength];
            std::string g;
            switch (pick(8)) {
            case 0: case 1: g = state.Answer; break;
            case 2: case 3: g = expert[pick(expert.Count())]; break;
            case 4: g = expert[pick(expert.Count())]; for (char& ch : g) ch = static_cast<char>(ch + 32); break;
            case 5: g = std::string(static_cast<std::size_t>(p.WordLength), static_cast<char>('A' + pick(26))); break;
            case 6: g = std::string(static_cast<std::size_t>(pick(11)), 'E'); break;
            default: g.clear(); break;
            }
            if (g == state.Answer) ++wins;
            ++proposals;
            Propose(played.game, played.window, g);
            model.Propose(g);
            diff = played.Difference();
        }
        QVERIFY2(diff.empty(), qPrintable(QString("seed %1: %2").arg(seed).arg(QString::fromStdString(diff))));
    }
    qInfo("%d games, %d proposals, %d wins", games, proposals, wins);
    QVERIFY(wins > games / 2);
}

// Any driver may call the three operations in any order, before a game, during one and
// after its end: every cell of the tables, played or not, still matches the model (a write
// past the last row lands in the next column or in the marks, and shows here).
void TestGameModel::anyOrderOfCallsStaysInTheBoard_data() { AddSeedRanges(2000, 2); }

void TestGameModel::anyOrderOfCallsStaysInTheBoard() {
    QFETCH(quint64, first);
    QFETCH(quint64, last);
    const int sequences = static_cast<int>(last - first + 1);
    const int questionCounts[] = {-1, 0, 1, 2};
    int proposals = 0, outside = 0;
    for (std::uint64_t seed = first; seed <= last; ++seed) {
        std::mt19937_64 driver(seed * 104729);
        auto pick = [&](int n) { return static_cast<int>(driver() % static_cast<std::uint64_t>(n)); };
        GameParameters p{5 + pick(5), 5 + pick(5), questionCounts[pick(4)], 50};
        Played played(p, seed, lists_, dictionaries_);
        const GameState& state = played.state;
        Model& model = played.model;
        for (auto& column : model.letters) std::fill(std::begin(column), std::end(column), ' ');
        const WordList& expert = *lists_.Expert[p.WordLength];
        std::string diff;
        for (int step = 0; diff.empty() && step < 120; ++step) {
            const int call = pick(40);
            if (call == 0) {
                played.game.StartGame();
                model.Start();
            } else if (call == 1) {
                played.game.NewQuestion();
                model.Next();
            } else {
                const std::string g = call < 20 ? state.Answer : call < 30 ? std::string(expert[pick(expert.Count())]) : std::string();
                if (!model.open) ++outside;
                ++proposals;
                Propose(played.game, played.window, g);
                model.Propose(g);
            }
            diff = played.Difference(true);
        }
        QVERIFY2(diff.empty(), qPrintable(QString("seed %1: %2").arg(seed).arg(QString::fromStdString(diff))));
    }
    qInfo("%d sequences, %d proposals, %d of them outside a question", sequences, proposals, outside);
    QVERIFY(outside > proposals / 4);
}

QTEST_GUILESS_MAIN(TestGameModel)
#include "tst_game_model.moc"
