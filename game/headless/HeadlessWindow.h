// A game window without a screen: it keeps what the rules set and lets a driver type proposals.
#pragma once

#include "game/Game.h"
#include "game/GameView.h"

#include <string>
#include <vector>

namespace pivro {

class HeadlessWindow : public GameView {
public:
    std::string questionLabel = "QuestionLabel";
    std::string scoreLabel = "ScoreLabel";
    std::string proposal = "ABCDEFGHI";
    bool focused = false;
    bool closedWithOk = false;
    int repaints = 0;
    // Every operation in order, for tests that check the sequence: "question:" or "score:"
    // followed by the label's text, "repaint", "clear", "focus", "close".
    std::vector<std::string> log;

    void SetQuestionLabel(const std::string& text) override;
    void SetScoreLabel(const std::string& text) override;
    void Repaint() override;
    std::string ProposalText() const override { return proposal; }
    void ClearProposal() override;
    void FocusProposal() override;
    void CloseWithOk() override;
};

// Types a proposal into the headless window and submits it, as Enter in the field does.
void Propose(Game& game, HeadlessWindow& window, const std::string& word);

} // namespace pivro
