// The rules of a game, played headlessly on small fixed lists with scripted draws.
#include "game/Game.h"
#include "game/headless/HeadlessWindow.h"
#include "game/headless/RecordingNotices.h"
#include "support/ScriptedRandom.h"
#include "support/TestLists.h"

#include <QtTest>
#include <limits>
#include <tuple>

using namespace pivro;

namespace {

// The whole text a notice is expected to carry: the error heading, a line break, then the shared
// wording. Only the heading is spelled out here, so a change to the wording constant reaches the
// expectations by itself.
const std::string kWrongSize = std::string("Erreur !\n") + kWrongSizeText;
const std::string kNotInDictionary = std::string("Erreur !\n") + kNotInDictionaryText;

// The ceiling at which the score and the question number are expected to stay, as the last two
// tests check.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Expert list: 7 words; easy list: TABLE, POMME and TABLF. TABLF stands in the easy list
// only (the built-in lists never do that), to show which list judges a proposal.
struct Fixture {
    // Word length 5, 7 rows, 10 questions, difficulty 0. Tests change these after the game is
    // built and expect the game to follow, so the game must go on reading this object and not a
    // copy of its first values.
    GameParameters params{5, 7, 10, 0};
    GameState state;
    WordLists lists = MakeLists(5, {"ARBRE", "BALLE", "CARTE", "POMME", "POMPE", "TABLE", "TRAIN"}, {"TABLE", "POMME", "TABLF"});
    ScriptedRandom random;
    RecordingNotices notices;
    HeadlessWindow window;
    // Declared last because it is built from the members above: members are constructed in
    // declaration order and destroyed in the reverse one.
    Game game{params, state, lists, random, notices, window};

    // Queues the draws that make the next question's answer the easy word at index i.
    void NextAnswerEasy(int i) { random.values.insert(random.values.end(), {99, i}); }
    // Both tables are indexed column first, then row, and row counts from 0. Only the columns of
    // the word are read, so the text has WordLength characters, with a space for an empty cell:
    // "TA LE".
    std::string Row(int row) const {
        std::string s;
        for (int c = 0; c < params.WordLength; ++c) s += state.CellLetters[c][row];
        return s;
    }
    // Marks as plain numbers, to keep the expected lists short: 0 for no mark, 1 for a letter in
    // its place, 2 for a letter that stands elsewhere in the answer.
    std::vector<int> Marks(int row) const {
        std::vector<int> m;
        for (int c = 0; c < params.WordLength; ++c) m.push_back(static_cast<int>(state.CellMarks[c][row]));
        return m;
    }
    // Everything a proposal could change, to check that one changed nothing.
    auto Snapshot() const {
        // make_tuple copies the values, so a snapshot taken before some proposals keeps the old
        // state while the game goes on writing to the live one.
        return std::make_tuple(state.Answer, state.CellLetters, state.CellMarks, state.FoundLetters,
                               state.QuestionNumber, state.CurrentRow, state.Score);
    }
    // Texts in the order shown. Comparing the whole list also catches a notice too many, not just
    // a missing one.
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& n : notices.shown) t.push_back(n.text);
        return t;
    }
};

} // namespace

// Qt Test runs the private slots as tests, and pairs a slot ending in _data with the slot of the
// same name without it, so the two must be renamed together. The tests build their own Fixture and
// do not depend on the order they run in.
class TestGame : public QObject {
    Q_OBJECT
private slots:
    void gameStartShowsTheFirstLetter();
    void workedQuestion();
    void repeatedLettersAreMarkedByPresenceOnly_data();
    void repeatedLettersAreMarkedByPresenceOnly();
    void refusedProposalCostsItsRow_data();
    void refusedProposalCostsItsRow();
    void expertListAloneJudges_data();
    void expertListAloneJudges();
    void smallLettersPassTheDictionaryButNeverWin();
    void winsAreScoredByRowUsed_data();
    void winsAreScoredByRowUsed();
    void lastRowEndsTheQuestion_data();
    void lastRowEndsTheQuestion();
    void winOnTheLastRowShowsNoAnswer();
    void zeroQuestionsEndsAtOnce();
    void negativeQuestionCountNeverEnds();
    void difficultyChoosesTheList_data();
    void difficultyChoosesTheList();
    void newGameStartsFromQuestionOneAndZero();
    void proposalsOutsideAQuestionChangeNothing_data();
    void proposalsOutsideAQuestionChangeNothing();
    void proposalWhileTheAnswerIsShownIsNotJudged();
    void scoreStopsAtItsLargestValue();
    void questionNumberStopsAtItsLargestValue();
};

void TestGame::gameStartShowsTheFirstLetter() {
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    QCOMPARE(f.state.Answer, std::string("TABLE"));
    // Two draws make a question: one over 100 values to choose the list, then one over that list's
    // size, here the 3 easy words.
    QCOMPARE(f.random.bounds, (std::vector<std::int32_t>{100, 3}));
    QCOMPARE(f.Row(0), std::string("T    "));
    QCOMPARE(f.Marks(0), (std::vector<int>{1, 0, 0, 0, 0}));
    // The rest of the board, beyond the 5 columns and 7 rows in play as well, must be blank. Only
    // the cell at column 0, row 0 is skipped, as it holds the given T.
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r)
            if (c || r) QVERIFY(f.state.CellLetters[c][r] == ' ' && f.state.CellMarks[c][r] == CellMark::None);
    QCOMPARE(f.state.CurrentRow, 0);
    QCOMPARE(f.state.QuestionNumber, 1);
    // The full log fixes the order as well as the content: labels first, then the painting, then
    // the field is emptied and given the focus.
    QCOMPARE(f.window.log, (std::vector<std::string>{"score:Score : 0 Pts", "question:Question n°1", "repaint", "clear", "focus"}));
    QVERIFY(f.notices.shown.empty());
}

// Follows one question from a wrong word to the win. BALLE against TABLE finds A, L and E in
// place; with the given T, the next row is pre-filled as "TA LE".
void TestGame::workedQuestion() {
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    Propose(f.game, f.window, "BALLE");
    QCOMPARE(f.Row(0), std::string("BALLE"));
    QCOMPARE(f.Marks(0), (std::vector<int>{2, 1, 2, 1, 1}));
    // Column 1 stays found although BALLE put a B there.
    QCOMPARE(f.Row(1), std::string("TA LE"));
    QCOMPARE(f.Marks(1), (std::vector<int>{1, 1, 0, 1, 1}));
    QCOMPARE(f.state.CurrentRow, 1);
    QVERIFY(f.notices.shown.empty());
    QVERIFY(f.window.proposal.empty());

    std::string scoreWhileOpen, rowWhileOpen;
    int repaintsBefore = f.window.repaints;
    int repaintsWhileOpen = 0;
    // Runs while the notice is being presented, so it records what the player would see behind it.
    // The checks come after the proposal returns, when the next question has already replaced the
    // labels and the rows.
    f.notices.onPresent = [&](const Notice&) {
        scoreWhileOpen = f.window.scoreLabel;
        rowWhileOpen = f.Row(1);
        repaintsWhileOpen = f.window.repaints;
    };
    // The winning proposal draws the next answer before it returns, so the draws must be queued
    // ahead of it.
    f.NextAnswerEasy(1);
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.Texts(), (std::vector<std::string>{"Gagné !"}));
    QCOMPARE(f.notices.shown[0].sound, NoticeSound::Information);
    QCOMPARE(scoreWhileOpen, std::string("Score : 0 Pts"));  // the score shows once the notice is closed
    QCOMPARE(rowWhileOpen, std::string("TABLE"));
    // Exactly one repaint comes between the proposal and the notice: the winning row is on screen
    // when the notice opens. The next question's repaint comes later and is not counted.
    QCOMPARE(repaintsWhileOpen, repaintsBefore + 1);
    // A win on row 2 of 7: 50 * (2 * 7 - 2) = 600.
    QCOMPARE(f.state.Score, 600);
    QCOMPARE(f.window.scoreLabel, std::string("Score : 600 Pts"));
    QCOMPARE(f.window.questionLabel, std::string("Question n°2"));
    QCOMPARE(f.state.Answer, std::string("POMME"));
    QCOMPARE(f.Row(0), std::string("P    "));
}

// A letter's mark does not depend on how often the answer holds it. TABLE has one L, yet both L of
// BALLE are marked: the third is misplaced (2), the fourth is in place (1). Likewise the second P
// of POMPE gets a 2 from the P of POMME that the first one already matched.
void TestGame::repeatedLettersAreMarkedByPresenceOnly_data() {
    QTest::addColumn<int>("easyIndex");
    QTest::addColumn<QString>("guess");
    QTest::addColumn<QList<int>>("marks");
    QTest::newRow("TABLE / BALLE") << 0 << "BALLE" << QList<int>{2, 1, 2, 1, 1};
    QTest::newRow("POMME / POMPE") << 1 << "POMPE" << QList<int>{1, 1, 1, 2, 1};
    QTest::newRow("POMME / ARBRE") << 1 << "ARBRE" << QList<int>{0, 0, 0, 0, 1};
    QTest::newRow("TABLE / TRAIN") << 0 << "TRAIN" << QList<int>{1, 0, 2, 0, 0};
}

void TestGame::repeatedLettersAreMarkedByPresenceOnly() {
    QFETCH(int, easyIndex);
    QFETCH(QString, guess);
    QFETCH(QList<int>, marks);
    Fixture f;
    f.NextAnswerEasy(easyIndex);
    f.game.StartGame();
    Propose(f.game, f.window, guess.toStdString());
    const auto got = f.Marks(0);
    // The marks come as a std::vector and the table holds a QList, so they are converted to the
    // same type for QCOMPARE.
    QCOMPARE(QList<int>(got.begin(), got.end()), marks);
    QCOMPARE(f.Row(0), guess.toStdString());
}

// The length is judged before the dictionary: TABL and TABLES get the size error, while ZZZZZ and
// TABLF have the right length and fail on the word list.
void TestGame::refusedProposalCostsItsRow_data() {
    QTest::addColumn<QString>("guess");
    QTest::addColumn<bool>("sizeError");
    QTest::newRow("empty field") << "" << true;
    QTest::newRow("too short") << "TABL" << true;
    QTest::newRow("too long") << "TABLES" << true;
    QTest::newRow("not a word") << "ZZZZZ" << false;
    QTest::newRow("word of the easy list only") << "TABLF" << false;
}

void TestGame::refusedProposalCostsItsRow() {
    QFETCH(QString, guess);
    QFETCH(bool, sizeError);
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    Propose(f.game, f.window, "BALLE");  // finds columns 1, 2, 4, 5
    Propose(f.game, f.window, guess.toStdString());
    QCOMPARE(f.Texts(), (std::vector<std::string>{sizeError ? kWrongSize : kNotInDictionary}));
    QCOMPARE(f.notices.shown[0].sound, NoticeSound::Error);
    // One row for BALLE and one for the refused proposal: the third row, index 2, is now current.
    QCOMPARE(f.state.CurrentRow, 2);
    QCOMPARE(f.Row(1), std::string("TA LE"));  // the pre-filled row is left as it was
    QCOMPARE(f.Row(2), std::string("TA LE"));  // and the next row is pre-filled all the same
    QCOMPARE(f.Marks(2), (std::vector<int>{1, 1, 0, 1, 1}));
    QVERIFY(f.window.proposal.empty());
}

// The answer may come from the easy list, but only the expert list says whether a proposal
// is a word: a word of the easy list alone is refused, even when it is the answer.
void TestGame::expertListAloneJudges_data() {
    // answerIndex counts within the chosen list. In the easy list 0 is TABLE and 2 is TABLF; in
    // the expert list 5 is TABLE. The answers all begin with T, which the check of a refused row
    // relies on.
    QTest::addColumn<bool>("answerExpert");
    QTest::addColumn<int>("answerIndex");
    QTest::addColumn<QString>("guess");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("easy answer, the answer itself, in the easy list only") << false << 2 << "TABLF" << false;
    QTest::newRow("easy answer, word of the expert list only") << false << 0 << "TRAIN" << true;
    QTest::newRow("expert answer, word of the easy list only") << true << 5 << "TABLF" << false;
    QTest::newRow("expert answer, word of the expert list only") << true << 5 << "CARTE" << true;
}

void TestGame::expertListAloneJudges() {
    QFETCH(bool, answerExpert);
    QFETCH(int, answerIndex);
    QFETCH(QString, guess);
    QFETCH(bool, accepted);
    Fixture f;
    // With difficulty 50 the first draw can lead to either list: 0 is below 50 and gives the
    // expert list, 99 is not and gives the easy one.
    f.params.Difficulty = 50;
    f.random.values = {answerExpert ? 0 : 99, answerIndex};
    f.game.StartGame();
    QCOMPARE(f.random.bounds, (std::vector<std::int32_t>{100, answerExpert ? 7 : 3}));
    f.NextAnswerEasy(0);  // draws for a next question, should the proposal wrongly win
    Propose(f.game, f.window, guess.toStdString());
    QCOMPARE(f.Texts(), accepted ? std::vector<std::string>{} : std::vector<std::string>{kNotInDictionary});
    // A refused word is not written, so the row still shows only the given first letter. The row
    // is used up in both cases, hence the single expected CurrentRow.
    QCOMPARE(f.Row(0), accepted ? guess.toStdString() : std::string("T    "));
    QCOMPARE(f.state.Score, 0);
    QCOMPARE(f.state.CurrentRow, 1);
}

// The dictionary lookup ignores case but the comparison with the answer does not. "table" is
// accepted and written as typed, yet none of its letters matches TABLE, so the marks are all 0,
// even on the given first letter.
void TestGame::smallLettersPassTheDictionaryButNeverWin() {
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    Propose(f.game, f.window, "table");
    QVERIFY(f.notices.shown.empty());
    QCOMPARE(f.Row(0), std::string("table"));
    QCOMPARE(f.Marks(0), (std::vector<int>{0, 0, 0, 0, 0}));
    QCOMPARE(f.state.Score, 0);
    QCOMPARE(f.state.QuestionNumber, 1);
}

// The expected points follow 50 * (2 * rows - row), with the row counted from 1. For 7 rows and
// row 3 that is 50 * (14 - 3) = 550; the last row still earns 50 * rows.
void TestGame::winsAreScoredByRowUsed_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("winRow");
    QTest::addColumn<int>("points");
    QTest::newRow("5 rows, row 1") << 5 << 1 << 450;
    QTest::newRow("5 rows, row 5") << 5 << 5 << 250;
    QTest::newRow("7 rows, row 3 after two refusals") << 7 << 3 << 550;
    QTest::newRow("7 rows, row 7") << 7 << 7 << 350;
    QTest::newRow("9 rows, row 1") << 9 << 1 << 850;
    QTest::newRow("9 rows, row 9") << 9 << 9 << 450;
}

void TestGame::winsAreScoredByRowUsed() {
    QFETCH(int, rows);
    QFETCH(int, winRow);
    QFETCH(int, points);
    Fixture f;
    f.params.RowCount = rows;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    // Uses up the rows before the winning one with refusals, wrong size on odd turns and unknown
    // word on even ones. For a win on row 1 the loop does not run.
    for (int k = 1; k < winRow; ++k) Propose(f.game, f.window, k % 2 ? "" : "ZZZZZ");
    f.NextAnswerEasy(1);
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.state.Score, points);
    QCOMPARE(Game::PointsForRow(rows, winRow), points);
    // Only the last notice is looked at, since the refusals before the win have left theirs in the
    // list.
    QCOMPARE(f.notices.shown.back().text, std::string("Gagné !"));
    QCOMPARE(f.window.scoreLabel, "Score : " + std::to_string(points) + " Pts");
}

// Refused or accepted, a last proposal that does not win reveals the answer. A refusal shows its
// own notice first, and "Fini !" follows only when no question is left.
void TestGame::lastRowEndsTheQuestion_data() {
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QStringList>("texts");
    const QString answer = "la réponse était : TABLE !";
    const QString size = QString::fromStdString(kWrongSize);
    const QString dict = QString::fromStdString(kNotInDictionary);
    QTest::newRow("refused, more questions") << "ZZ" << 2 << QStringList{size, answer};
    QTest::newRow("accepted wrong, more questions") << "BALLE" << 2 << QStringList{answer};
    QTest::newRow("refused, last question") << "ZZZZZ" << 1 << QStringList{dict, answer, "Fini !"};
    QTest::newRow("accepted wrong, last question") << "CARTE" << 1 << QStringList{answer, "Fini !"};
}

void TestGame::lastRowEndsTheQuestion() {
    QFETCH(QString, last);
    QFETCH(int, questions);
    QFETCH(QStringList, texts);
    Fixture f;
    f.params.RowCount = 5;
    f.params.QuestionCount = questions;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    // Four rows of five are spent, so the proposal under test falls on the last one, index 4,
    // pre-filled as "TA LE".
    for (int k = 0; k < 4; ++k) Propose(f.game, f.window, "BALLE");
    f.notices.shown.clear();
    std::string rowWhenAnswerShown;
    int arrowWhenAnswerShown = -1;
    f.notices.onPresent = [&](const Notice& n) {
        // rfind with position 0 tests whether the text begins so. It singles out the answer's
        // notice, as an error notice may come before it and "Fini !" after it.
        if (n.text.rfind("la réponse", 0) == 0) {
            rowWhenAnswerShown = f.Row(4);
            arrowWhenAnswerShown = f.state.CurrentRow;
        }
    };
    // With a single question the game ends here, and no draws are queued for a next one.
    if (questions > 1) f.NextAnswerEasy(1);
    f.window.log.clear();
    Propose(f.game, f.window, last.toStdString());
    QStringList got;
    for (const auto& t : f.Texts()) got << QString::fromStdString(t);
    QCOMPARE(got, texts);
    // The last row is written (if accepted) and painted before the answer is revealed.
    QCOMPARE(arrowWhenAnswerShown, 5);
    // An accepted word has been written over the pre-filled row; a refused one has left it alone.
    // Refused words are recognised here by their length or as ZZZZZ, so a table entry with another
    // refused five-letter word needs this condition extended.
    QCOMPARE(rowWhenAnswerShown, last.size() == 5 && last != "ZZZZZ" ? last.toStdString() : std::string("TA LE"));
    if (questions == 1) {
        QVERIFY(f.window.closedWithOk);
        QCOMPARE(f.window.log.back(), std::string("close"));
        QCOMPARE(f.state.QuestionNumber, 1);
    } else {
        QVERIFY(!f.window.closedWithOk);
        QCOMPARE(f.window.questionLabel, std::string("Question n°2"));
        QCOMPARE(f.state.CurrentRow, 0);
    }
}

// A win on the last row must not be taken for a question run out of rows: "Gagné !" leads straight
// to "Fini !", with no answer between them. The points are 50 * (2 * 5 - 5) = 250.
void TestGame::winOnTheLastRowShowsNoAnswer() {
    Fixture f;
    f.params.RowCount = 5;
    f.params.QuestionCount = 1;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    for (int k = 0; k < 4; ++k) Propose(f.game, f.window, "");
    f.notices.shown.clear();
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.Texts(), (std::vector<std::string>{"Gagné !", "Fini !"}));
    QCOMPARE(f.state.Score, 250);
    QCOMPARE(f.window.scoreLabel, std::string("Score : 250 Pts"));
    QVERIFY(f.window.closedWithOk);
    QCOMPARE(f.window.proposal, std::string("TABLE"));  // the game is over, the field is left alone
}

// The end of the game is checked before a question is prepared: nothing is drawn, and neither a
// question label nor a repaint reaches the log.
void TestGame::zeroQuestionsEndsAtOnce() {
    Fixture f;
    f.params.QuestionCount = 0;
    f.game.StartGame();
    QCOMPARE(f.Texts(), (std::vector<std::string>{"Fini !"}));
    QCOMPARE(f.notices.shown[0].kind, NoticeKind::Plain);
    QCOMPARE(f.notices.shown[0].sound, NoticeSound::None);
    QCOMPARE(f.window.log, (std::vector<std::string>{"score:Score : 0 Pts", "close"}));
    QVERIFY(f.random.bounds.empty());
}

// With -3 questions the number never meets the count, so the game goes on. The loop wins questions
// 1 to 29, each on row 1 of 7 for 650 points, and checks that the next one has opened.
void TestGame::negativeQuestionCountNeverEnds() {
    Fixture f;
    f.params.QuestionCount = -3;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    for (int q = 2; q <= 30; ++q) {
        f.NextAnswerEasy(0);
        Propose(f.game, f.window, "TABLE");
        QCOMPARE(f.window.questionLabel, "Question n°" + std::to_string(q));
    }
    QVERIFY(!f.window.closedWithOk);
    QCOMPARE(f.state.Score, 29 * 650);
}

// The expert list is chosen when the draw is below the difficulty. The draws run from 0 to 99, so
// 0 never gives it and 100 always does; -20 and 150 act like these two ends. The pairs 49 and 50,
// 0 and 1 check both sides of the limit.
void TestGame::difficultyChoosesTheList_data() {
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("r");
    QTest::addColumn<bool>("expert");
    QTest::newRow("0, lowest draw") << 0 << 0 << false;
    QTest::newRow("-20") << -20 << 0 << false;
    QTest::newRow("1, draw 0") << 1 << 0 << true;
    QTest::newRow("1, draw 1") << 1 << 1 << false;
    QTest::newRow("50, draw 49") << 50 << 49 << true;
    QTest::newRow("50, draw 50") << 50 << 50 << false;
    QTest::newRow("100, highest draw") << 100 << 99 << true;
    QTest::newRow("150") << 150 << 99 << true;
}

void TestGame::difficultyChoosesTheList() {
    QFETCH(int, difficulty);
    QFETCH(int, r);
    QFETCH(bool, expert);
    Fixture f;
    f.params.Difficulty = difficulty;
    // Index 1 exists in both lists and names a different word in each, BALLE or POMME, so the
    // answer alone tells which list was used.
    f.random.values = {r, 1};
    f.game.StartGame();
    // r is drawn first, over 100 values; then the entry, over the chosen list.
    QCOMPARE(f.random.bounds, (std::vector<std::int32_t>{100, expert ? 7 : 3}));
    QCOMPARE(f.state.Answer, std::string(expert ? "BALLE" : "POMME"));
}

// A second StartGame on the same state, in the middle of a game with a score of 650, must bring
// back both the values and the labels.
void TestGame::newGameStartsFromQuestionOneAndZero() {
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    f.NextAnswerEasy(1);
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.state.QuestionNumber, 2);
    f.NextAnswerEasy(0);
    f.game.StartGame();
    QCOMPARE(f.state.QuestionNumber, 1);
    QCOMPARE(f.state.Score, 0);
    QCOMPARE(f.window.scoreLabel, std::string("Score : 0 Pts"));
    QCOMPARE(f.window.questionLabel, std::string("Question n°1"));
}

// The game window closes when a game ends, but any driver of the rules may go on calling
// them: a proposal outside a question judges nothing, and above all writes nothing past the
// rows of the board (the tables end at row 9).
void TestGame::proposalsOutsideAQuestionChangeNothing_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("played");
    QTest::newRow("before the first game") << 9 << QStringList{};
    // With 9 rows played the current row lies past the end of the tables, so a proposal still
    // written there would go out of bounds.
    QTest::newRow("game over after its 9 rows") << 9 << QStringList(9, "BALLE");
    QTest::newRow("game over after refused rows") << 5 << QStringList(5, "ZZZZZ");
    QTest::newRow("game won on row 2") << 9 << QStringList{"BALLE", "TABLE"};
}

void TestGame::proposalsOutsideAQuestionChangeNothing() {
    QFETCH(int, rows);
    QFETCH(QStringList, played);
    Fixture f;
    f.params.RowCount = rows;
    f.params.QuestionCount = 1;
    if (!played.isEmpty()) {
        f.NextAnswerEasy(0);
        f.game.StartGame();
        for (const QString& word : played) Propose(f.game, f.window, word.toStdString());
        // Makes sure the words played did end the game; otherwise the proposals below would fall
        // inside a question.
        QVERIFY(f.window.closedWithOk);
    }
    const auto before = f.Snapshot();
    f.notices.shown.clear();
    f.window.log.clear();
    // 48 proposals, far more than the board has rows, so that even a slow advance of the row would
    // show. They include the right answer, a wrong word and both kinds of refusal.
    for (int k = 0; k < 12; ++k)
        for (const char* word : {"BALLE", "TABLE", "", "ZZZZZ"}) Propose(f.game, f.window, word);
    QVERIFY(f.Snapshot() == before);
    QVERIFY(f.notices.shown.empty());
    // An ignored proposal does not even empty the field or move the focus, which the log would
    // show.
    QVERIFY(f.window.log.empty());
}

// A driver whose notices do not block could submit again while the answer is shown: that
// proposal is not judged, and the next question still begins.
void TestGame::proposalWhileTheAnswerIsShownIsNotJudged() {
    Fixture f;
    f.params.RowCount = 5;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    for (int k = 0; k < 4; ++k) Propose(f.game, f.window, "BALLE");
    // The types are taken from the state itself, so that the copies keep matching the tables if
    // these change.
    std::tuple<std::string, decltype(f.state.CellLetters), decltype(f.state.CellMarks), std::int32_t> whileShown;
    // The inner proposal is made from within the outer one. The state is copied right after it,
    // before the next question clears the board. As the inner one shows no notice, the handler is
    // not entered again.
    f.notices.onPresent = [&](const Notice&) {
        Propose(f.game, f.window, "CARTE");
        whileShown = {f.state.Answer, f.state.CellLetters, f.state.CellMarks, f.state.CurrentRow};
    };
    f.NextAnswerEasy(1);
    Propose(f.game, f.window, "TRAIN");
    QCOMPARE(f.Texts(), (std::vector<std::string>{"la réponse était : TABLE !"}));
    const auto& [answer, letters, marks, row] = whileShown;
    QCOMPARE(answer, std::string("TABLE"));
    // Still 5, as the outer proposal left it: the inner one used no row.
    QCOMPARE(row, 5);
    for (int c = 0; c < kBoardSize; ++c) {
        // The last row holds the outer word TRAIN and not CARTE, and the columns beyond the word
        // stay blank.
        QCOMPARE(letters[c][4], c < 5 ? "TRAIN"[c] : ' ');
        for (int r = 5; r < kBoardSize; ++r) QVERIFY(letters[c][r] == ' ' && marks[c][r] == CellMark::None);
    }
    QCOMPARE(f.state.Answer, std::string("POMME"));
    QCOMPARE(f.state.CurrentRow, 0);
    QCOMPARE(f.state.QuestionNumber, 2);
}

// An endless game (negative question count) can be won millions of times by a driver: the
// score stops at the largest value it holds instead of overflowing.
void TestGame::scoreStopsAtItsLargestValue() {
    Fixture f;
    f.params.QuestionCount = -1;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    // Set by hand to bring the limit within reach. The first win on row 1 adds 650 and leaves 50
    // to spare; the second would pass the limit by 600 and is cut to it; the third starts from the
    // limit and stays there.
    f.state.Score = kInt32Max - 700;
    f.NextAnswerEasy(0);
    Propose(f.game, f.window, "TABLE");  // 650 points
    QCOMPARE(f.state.Score, kInt32Max - 50);
    f.NextAnswerEasy(0);
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.state.Score, kInt32Max);
    QCOMPARE(f.window.scoreLabel, std::string("Score : 2147483647 Pts"));
    f.NextAnswerEasy(0);
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.state.Score, kInt32Max);
    QCOMPARE(f.window.scoreLabel, std::string("Score : 2147483647 Pts"));
    // Three wins, so question 4: a full score does not hold back the questions.
    QCOMPARE(f.state.QuestionNumber, 4);
}

// Once the number is stuck at its limit, the label can no longer show that a new question began.
// The answers therefore alternate between TABLE and POMME: each win must bring the other word.
void TestGame::questionNumberStopsAtItsLargestValue() {
    Fixture f;
    f.params.QuestionCount = -1;
    f.NextAnswerEasy(0);
    f.game.StartGame();
    // One below the limit, so the first win reaches it and the five that follow must leave it
    // there.
    f.state.QuestionNumber = kInt32Max - 1;
    for (int k = 0; k < 3; ++k) {
        f.NextAnswerEasy(1);
        Propose(f.game, f.window, "TABLE");
        QCOMPARE(f.state.QuestionNumber, kInt32Max);
        QCOMPARE(f.window.questionLabel, std::string("Question n°2147483647"));
        QCOMPARE(f.state.Answer, std::string("POMME"));
        f.NextAnswerEasy(0);
        Propose(f.game, f.window, "POMME");
    }
    QVERIFY(!f.window.closedWithOk);
}

// The guiless variant starts a QCoreApplication only: the game is played through the headless
// window, and no display is needed.
QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
