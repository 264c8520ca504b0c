// What the rules ask of the window a game is played in. The game window implements it;
// a headless driver implements the same operations to play without a screen.
#pragma once

#include <string>

namespace pivro {

class GameView {
public:
    virtual ~GameView() = default;
    virtual void SetQuestionLabel(const std::string& text) = 0;  // QuestionLabel, UTF-8
    virtual void SetScoreLabel(const std::string& text) = 0;     // ScoreLabel, UTF-8
    // Redraws the window, board included, before returning.
    virtual void Repaint() = 0;
    // The whole text of the proposal field, single-byte.
    virtual std::string ProposalText() const = 0;
    virtual void ClearProposal() = 0;
    virtual void FocusProposal() = 0;
    // Closes the window with the result OK once the event being handled is over.
    virtual void CloseWithOk() = 0;
};

} // namespace pivro
