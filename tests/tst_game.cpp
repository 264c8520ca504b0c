// The rules of a game, played headlessly on small fixed lists with scripted draws.
#include "game/Game.h"
#include "game/headless/HeadlessWindow.h"
#include "game/headless/RecordingNotices.h"
#include "support/ScriptedRandom.h"
#include "support/TestLists.h"

#include <QtTest>

using namespace pivro;

namespace {

const std::string kWrongSize = std::string("Erreur !\n") + kWrongSizeText;
const std::string kNotInDictionary = std::string("Erreur !\n") + kNotInDictionaryText;

// Expert list: 7 words; easy list: TABLE and POMME.
struct Fixture {
    GameParameters params{5, 7, 10, 0};
    GameState state;
    WordLists lists = MakeLists(5, {"ARBRE", "BALLE", "CARTE", "POMME", "POMPE", "TABLE", "TRAIN"}, {"TABLE", "POMME"});
    ScriptedRandom random;
    RecordingNotices notices;
    HeadlessWindow window;
    Game game{params, state, lists, random, notices, window};

    // Queues the draws that make the next question's answer the easy word at index i.
    void NextAnswerEasy(int i) { random.values.insert(random.values.end(), {99, i}); }
    std::string Row(int row) const {
        std::string s;
        for (int c = 0; c < params.WordLength; ++c) s += state.CellLetters[c][row];
        return s;
    }
    std::vector<int> Marks(int row) const {
        std::vector<int> m;
        for (int c = 0; c < params.WordLength; ++c) m.push_back(state.CellMarks[c][row]);
        return m;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& n : notices.shown) t.push_back(n.text);
        return t;
    }
};

} // namespace

class TestGame : public QObject {
    Q_OBJECT
private slots:
    void gameStartShowsTheFirstLetter();
    void workedQuestion();
    void repeatedLettersAreMarkedByPresenceOnly_data();
    void repeatedLettersAreMarkedByPresenceOnly();
    void refusedProposalCostsItsRow_data();
    void refusedProposalCostsItsRow();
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
};

void TestGame::gameStartShowsTheFirstLetter() {
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.FormActivate();
    QCOMPARE(f.state.Answer, std::string("TABLE"));
    QCOMPARE(f.random.bounds, (std::vector<std::int32_t>{100, 2}));
    QCOMPARE(f.Row(0), std::string("T    "));
    QCOMPARE(f.Marks(0), (std::vector<int>{1, 0, 0, 0, 0}));
    for (int c = 0; c < kBoardSize; ++c)
        for (int r = 0; r < kBoardSize; ++r)
            if (c || r) QVERIFY(f.state.CellLetters[c][r] == ' ' && f.state.CellMarks[c][r] == mkNone);
    QCOMPARE(f.state.CurrentRow, 0);
    QCOMPARE(f.state.QuestionNumber, 1);
    QCOMPARE(f.window.log, (std::vector<std::string>{"label3:Score : 0 Pts", "label2:Question n°1", "repaint", "clear", "focus"}));
    QVERIFY(f.notices.shown.empty());
}

void TestGame::workedQuestion() {
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.FormActivate();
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
    f.notices.onPresent = [&](const Notice&) {
        scoreWhileOpen = f.window.scoreLabel;
        rowWhileOpen = f.Row(1);
        repaintsWhileOpen = f.window.repaints;
    };
    f.NextAnswerEasy(1);
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.Texts(), (std::vector<std::string>{"Gagné !"}));
    QCOMPARE(f.notices.shown[0].sound, NoticeSound::Information);
    QCOMPARE(scoreWhileOpen, std::string("Score : 0 Pts"));  // the score shows once the notice is closed
    QCOMPARE(rowWhileOpen, std::string("TABLE"));
    QCOMPARE(repaintsWhileOpen, repaintsBefore + 1);
    QCOMPARE(f.state.Score, 600);
    QCOMPARE(f.window.scoreLabel, std::string("Score : 600 Pts"));
    QCOMPARE(f.window.questionLabel, std::string("Question n°2"));
    QCOMPARE(f.state.Answer, std::string("POMME"));
    QCOMPARE(f.Row(0), std::string("P    "));
}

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
    f.game.FormActivate();
    Propose(f.game, f.window, guess.toStdString());
    const auto got = f.Marks(0);
    QCOMPARE(QList<int>(got.begin(), got.end()), marks);
    QCOMPARE(f.Row(0), guess.toStdString());
}

void TestGame::refusedProposalCostsItsRow_data() {
    QTest::addColumn<QString>("guess");
    QTest::addColumn<bool>("sizeError");
    QTest::newRow("empty field") << "" << true;
    QTest::newRow("too short") << "TABL" << true;
    QTest::newRow("too long") << "TABLES" << true;
    QTest::newRow("not a word") << "ZZZZZ" << false;
    QTest::newRow("word of the easy length only") << "TABLF" << false;
}

void TestGame::refusedProposalCostsItsRow() {
    QFETCH(QString, guess);
    QFETCH(bool, sizeError);
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.FormActivate();
    Propose(f.game, f.window, "BALLE");  // finds columns 1, 2, 4, 5
    Propose(f.game, f.window, guess.toStdString());
    QCOMPARE(f.Texts(), (std::vector<std::string>{sizeError ? kWrongSize : kNotInDictionary}));
    QCOMPARE(f.notices.shown[0].sound, NoticeSound::Error);
    QCOMPARE(f.state.CurrentRow, 2);
    QCOMPARE(f.Row(1), std::string("TA LE"));  // the pre-filled row is left as it was
    QCOMPARE(f.Row(2), std::string("TA LE"));  // and the next row is pre-filled all the same
    QCOMPARE(f.Marks(2), (std::vector<int>{1, 1, 0, 1, 1}));
    QVERIFY(f.window.proposal.empty());
}

void TestGame::smallLettersPassTheDictionaryButNeverWin() {
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.FormActivate();
    Propose(f.game, f.window, "table");
    QVERIFY(f.notices.shown.empty());
    QCOMPARE(f.Row(0), std::string("table"));
    QCOMPARE(f.Marks(0), (std::vector<int>{0, 0, 0, 0, 0}));
    QCOMPARE(f.state.Score, 0);
    QCOMPARE(f.state.QuestionNumber, 1);
}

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
    f.game.FormActivate();
    for (int k = 1; k < winRow; ++k) Propose(f.game, f.window, k % 2 ? "" : "ZZZZZ");
    f.NextAnswerEasy(1);
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.state.Score, points);
    QCOMPARE(Game::PointsForRow(rows, winRow), points);
    QCOMPARE(f.notices.shown.back().text, std::string("Gagné !"));
    QCOMPARE(f.window.scoreLabel, "Score : " + std::to_string(points) + " Pts");
}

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
    f.game.FormActivate();
    for (int k = 0; k < 4; ++k) Propose(f.game, f.window, "BALLE");
    f.notices.shown.clear();
    std::string rowWhenAnswerShown;
    int arrowWhenAnswerShown = -1;
    f.notices.onPresent = [&](const Notice& n) {
        if (n.text.rfind("la réponse", 0) == 0) {
            rowWhenAnswerShown = f.Row(4);
            arrowWhenAnswerShown = f.state.CurrentRow;
        }
    };
    if (questions > 1) f.NextAnswerEasy(1);
    f.window.log.clear();
    Propose(f.game, f.window, last.toStdString());
    QStringList got;
    for (const auto& t : f.Texts()) got << QString::fromStdString(t);
    QCOMPARE(got, texts);
    // The last row is written (if accepted) and painted before the answer is revealed.
    QCOMPARE(arrowWhenAnswerShown, 5);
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

void TestGame::winOnTheLastRowShowsNoAnswer() {
    Fixture f;
    f.params.RowCount = 5;
    f.params.QuestionCount = 1;
    f.NextAnswerEasy(0);
    f.game.FormActivate();
    for (int k = 0; k < 4; ++k) Propose(f.game, f.window, "");
    f.notices.shown.clear();
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.Texts(), (std::vector<std::string>{"Gagné !", "Fini !"}));
    QCOMPARE(f.state.Score, 250);
    QCOMPARE(f.window.scoreLabel, std::string("Score : 250 Pts"));
    QVERIFY(f.window.closedWithOk);
    QCOMPARE(f.window.proposal, std::string("TABLE"));  // the game is over, the field is left alone
}

void TestGame::zeroQuestionsEndsAtOnce() {
    Fixture f;
    f.params.QuestionCount = 0;
    f.game.FormActivate();
    QCOMPARE(f.Texts(), (std::vector<std::string>{"Fini !"}));
    QCOMPARE(f.notices.shown[0].kind, NoticeKind::Plain);
    QCOMPARE(f.notices.shown[0].sound, NoticeSound::None);
    QCOMPARE(f.window.log, (std::vector<std::string>{"label3:Score : 0 Pts", "close"}));
    QVERIFY(f.random.bounds.empty());
}

void TestGame::negativeQuestionCountNeverEnds() {
    Fixture f;
    f.params.QuestionCount = -3;
    f.NextAnswerEasy(0);
    f.game.FormActivate();
    for (int q = 2; q <= 30; ++q) {
        f.NextAnswerEasy(0);
        Propose(f.game, f.window, "TABLE");
        QCOMPARE(f.window.questionLabel, "Question n°" + std::to_string(q));
    }
    QVERIFY(!f.window.closedWithOk);
    QCOMPARE(f.state.Score, 29 * 650);
}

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
    f.random.values = {r, 1};
    f.game.FormActivate();
    // r is drawn first, over 100 values; then the entry, over the chosen list.
    QCOMPARE(f.random.bounds, (std::vector<std::int32_t>{100, expert ? 7 : 2}));
    QCOMPARE(f.state.Answer, std::string(expert ? "BALLE" : "POMME"));
}

void TestGame::newGameStartsFromQuestionOneAndZero() {
    Fixture f;
    f.NextAnswerEasy(0);
    f.game.FormActivate();
    f.NextAnswerEasy(1);
    Propose(f.game, f.window, "TABLE");
    QCOMPARE(f.state.QuestionNumber, 2);
    f.NextAnswerEasy(0);
    f.game.FormActivate();
    QCOMPARE(f.state.QuestionNumber, 1);
    QCOMPARE(f.state.Score, 0);
    QCOMPARE(f.window.scoreLabel, std::string("Score : 0 Pts"));
    QCOMPARE(f.window.questionLabel, std::string("Question n°1"));
}

QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
