// A session of the program, from the main window's creation to its end: the word lists, the
// random source, the settings file and the game played. The windows show it and ask it; this
// file says what happens at each step, the settings dialog's opening and OK, "Commencer", a
// game's start and each proposal.
#pragma once

#include "base/GameParameters.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "platform/Random.h"
#include "settings/DialogFields.h"
#include "words/WordLists.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace pivro {

class GameView;
class Notices;
class ResourceLookup;

class Session {
public:
    // settingsPath: the settings file. seed: the draws'. notices: where the rules and the
    // settings' checks tell the player.
    Session(std::string settingsPath, std::uint64_t seed, WordLists lists, Notices& notices);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The settings dialog's opening: what its controls show of the settings file, every
    // fallback when it cannot be read.
    DialogFields ReadDialogFields() const;
    // The settings dialog's OK. A refusal is shown as an error notice and the dialog stays
    // open (false); otherwise the file is written, a failure to write it shown, and the dialog
    // closes (true).
    bool SaveSettings(const DialogFields& fields);

    // "Commencer": each game is played with the settings file as it is when it begins.
    void ReadGameParameters();
    // The window games are played in; the game window gives itself as it is made.
    void PlayIn(GameView& view);
    // A game's start, once its window is shown, and the judging of each proposal.
    void StartGame();
    void JudgeProposal();

    const GameParameters& Parameters() const { return parameters_; }
    const GameState& State() const { return state_; }
    // True while the arrow's row waits for a proposal (Game::QuestionOpen).
    bool QuestionOpen() const { return game_ && game_->QuestionOpen(); }

private:
    const std::string settingsPath_;
    Notices& notices_;
    WordLists lists_;
    SeededRandom random_;
    GameParameters parameters_;
    GameState state_;
    std::optional<Game> game_;
};

// The program's session, as the main window's creation opens it: the settings file in the
// user's configuration folder (its folders made, what killed saves left beside it removed), a
// seed from the clock, the ten lists loaded from words. A list that cannot be loaded
// is shown as a fatal error notice, which ends the program.
std::unique_ptr<Session> OpenSession(const ResourceLookup& words, Notices& notices);

} // namespace pivro
