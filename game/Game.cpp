#include "game/Game.h"

#include "game/GameView.h"
#include "base/Notices.h"
#include "platform/Random.h"
#include "words/WordLists.h"

#include <algorithm>
#include <limits>

namespace pivro {

const char* const kWrongSizeText =
    "\nVotre mot n'est pas de la bonne taille !\n\nVous perdez donc une ligne tant pis pour vous !";
const char* const kNotInDictionaryText =
    "\nVotre mot n'est pas dans le dictionnaire !\n\nVous perdez donc une ligne tant pis pour vous !";
const char* const kWonText = "Gagné !";
const char* const kGameOverText = "Fini !";

std::string AnswerText(const std::string& answer) { return "la réponse était : " + answer + " !"; }

namespace {
// The draw of the list: r over 0..99, expert when r < Difficulty, so 0 % (or less) is always
// easy, 100 % (or more) always expert, and 50 % half and half, as the help window promises.
constexpr std::int32_t kDifficultyScale = 100;

constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
static_assert(kMaxWordLength <= kBoardSize, "a word's letters fill one row of the tables");

// An endless game (negative question count) is never over, so its score and question number
// may be pushed as far as a driver likes: they stop at the largest value instead of
// overflowing. No game a person plays comes near it (millions of wins).
std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), kLargest));
}
} // namespace

void Game::StartGame() {
    state_.QuestionNumber = 0;
    state_.Score = 0;
    ShowScore();
    NewQuestion();
}

void Game::NewQuestion() {
    if (state_.QuestionNumber == params_.QuestionCount) {
        questionOpen_ = false;
        notices_.ShowMessage(kGameOverText);
        window_.CloseWithOk();
        return;
    }
    state_.QuestionNumber = SaturatingAdd(state_.QuestionNumber, 1);
    window_.SetQuestionLabel("Question n°" + std::to_string(state_.QuestionNumber));
    DrawAnswer();
    state_.CurrentRow = 0;
    for (int c = 0; c < kBoardSize; ++c) {
        state_.CellMarks[c].fill(CellMark::None);
        state_.CellLetters[c].fill(' ');
    }
    state_.CellLetters[0][0] = state_.Answer[0];
    state_.CellMarks[0][0] = CellMark::WellPlaced;
    state_.FoundLetters.fill(false);
    state_.FoundLetters[0] = true;
    questionOpen_ = true;
    window_.Repaint();
    window_.ClearProposal();
    window_.FocusProposal();
}

void Game::DrawAnswer() {
    const std::int32_t r = random_.Draw(kDifficultyScale);
    const int n = params_.WordLength;
    const WordList& list = r < params_.Difficulty ? *lists_.Expert[n] : *lists_.Easy[n];
    state_.Answer = list[random_.Draw(list.Count())];
}

bool Game::CanJudge() const {
    // Checked on the tables' bounds too, not only on questionOpen_: a driver may change the
    // parameters or the state between two calls.
    const std::int32_t n = params_.WordLength;
    return questionOpen_ && n >= kMinWordLength && n <= kMaxWordLength && params_.RowCount <= kBoardSize &&
           state_.CurrentRow >= 0 && state_.CurrentRow < params_.RowCount &&
           state_.Answer.size() == static_cast<std::size_t>(n);
}

void Game::JudgeProposal() {
    // Outside an open question (before the first game, after the last one, while the end of
    // a question is being shown) there is no row to judge into, and nothing happens. The game
    // window closes when a game ends, but other drivers may go on calling.
    if (!CanJudge()) return;
    ++state_.CurrentRow;
    const int row = state_.CurrentRow - 1;
    if (state_.CurrentRow == params_.RowCount) questionOpen_ = false;  // whatever this proposal is
    state_.Guess = window_.ProposalText();
    const bool rightSize = state_.Guess.size() == static_cast<std::size_t>(params_.WordLength);
    if (!rightSize) {
        notices_.ShowError(kWrongSizeText, Fatality::NotFatal, Beep::With);
    } else if (!lists_.Expert[params_.WordLength]->Contains(state_.Guess)) {
        notices_.ShowError(kNotInDictionaryText, Fatality::NotFatal, Beep::With);
    } else {
        MarkRow(row);
        if (state_.Guess == state_.Answer) {
            questionOpen_ = false;
            window_.Repaint();
            notices_.ShowInfo(kWonText, Beep::With);
            state_.Score = SaturatingAdd(state_.Score, PointsForRow(params_.RowCount, state_.CurrentRow));
            ShowScore();
            NewQuestion();
            return;
        }
    }
    if (state_.CurrentRow != params_.RowCount) PrefillRow(state_.CurrentRow);
    window_.Repaint();
    window_.ClearProposal();
    window_.FocusProposal();
    if (state_.CurrentRow == params_.RowCount) {
        notices_.ShowInfo(AnswerText(state_.Answer), Beep::With);
        NewQuestion();
    }
}

void Game::MarkRow(int row) {
    const std::string& guess = state_.Guess;
    const std::string& answer = state_.Answer;
    for (int c = 0; c < params_.WordLength; ++c) {
        const char g = guess[static_cast<std::size_t>(c)];
        CellMark mark = CellMark::None;
        if (g == answer[static_cast<std::size_t>(c)]) {
            mark = CellMark::WellPlaced;
            state_.FoundLetters[c] = true;
        } else if (answer.find(g) != std::string::npos) {
            // Presence only: repeated letters and letters already matched elsewhere still count.
            mark = CellMark::Misplaced;
        }
        state_.CellMarks[c][row] = mark;
        state_.CellLetters[c][row] = g;
    }
}

void Game::PrefillRow(int row) {
    for (int c = 0; c < params_.WordLength; ++c) {
        if (!state_.FoundLetters[c]) continue;
        state_.CellLetters[c][row] = state_.Answer[static_cast<std::size_t>(c)];
        state_.CellMarks[c][row] = CellMark::WellPlaced;
    }
}

void Game::ShowScore() {
    window_.SetScoreLabel("Score : " + std::to_string(state_.Score) + " Pts");
}

} // namespace pivro
