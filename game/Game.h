// The rules of a game: the start of a game, the draw of each word, the judging of each
// proposal, the score and the end of the game. They act on the window only through GameView.
#pragma once

#include "base/GameParameters.h"
#include "game/GameState.h"

#include <string>

namespace pivro {

class GameView;
class Notices;
class RandomSource;
struct WordLists;

class Game {
public:
    Game(const GameParameters& parameters, GameState& state, const WordLists& lists,
         RandomSource& random, Notices& notices, GameView& window)
        : params_(parameters), state_(state), lists_(lists), random_(random), notices_(notices), window_(window) {}

    // Starts a game; run once each time the game window is shown.
    void StartGame();
    // Judges the text of the proposal field; run by the OK button and by Enter in the field.
    void JudgeProposal();
    // Ends the game when every question has been asked, otherwise begins the next question.
    void NewQuestion();

    // Points for a word found with proposal k (counted from 1, refused ones included).
    static std::int32_t PointsForRow(std::int32_t rowCount, std::int32_t row) { return 50 * (2 * rowCount - row); }

    // True while the arrow's row waits for a proposal; false before the first question, once a
    // question is won or its last row judged (while its notice is shown), and after the game.
    bool QuestionOpen() const { return questionOpen_; }

private:
    bool CanJudge() const;
    void DrawAnswer();
    void MarkRow(int row);
    void PrefillRow(int row);
    void ShowScore();

    const GameParameters& params_;
    GameState& state_;
    const WordLists& lists_;
    RandomSource& random_;
    Notices& notices_;
    GameView& window_;
    // A question is open from its draw until it is won or its last row has been judged; only
    // then is there a row for a proposal.
    bool questionOpen_ = false;
};

// The notice texts of a refused proposal (before "Erreur !" is put in front).
extern const char* const kWrongSizeText;
extern const char* const kNotInDictionaryText;
extern const char* const kWonText;
extern const char* const kGameOverText;
// The notice that ends a lost question, with its answer.
std::string AnswerText(const std::string& answer);

} // namespace pivro
