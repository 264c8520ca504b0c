/*
 * Each window operation here changes a public field, then appends to one shared log.
 */
#include "game/headless/HeadlessWindow.h"

namespace pivro {

void HeadlessWindow::SetQuestionLabel(const std::string& text) {
    questionLabel = text;
    log.push_back("question:" + text);
}

void HeadlessWindow::SetScoreLabel(const std::string& text) {
    scoreLabel = text;
    log.push_back("score:" + text);
}

void HeadlessWindow::Repaint() {
    ++repaints;
    log.emplace_back("repaint");
}

void HeadlessWindow::ClearProposal() {
    proposal.clear();
    log.emplace_back("clear");
}

void HeadlessWindow::FocusProposal() {
    focused = true;
    log.emplace_back("focus");
}

void HeadlessWindow::CloseWithOk() {
    // Only a flag is set, so later calls still work and log after it.
    closedWithOk = true;
    log.emplace_back("close");
}

void Propose(Game& game, HeadlessWindow& window, const std::string& word) {
    // Set first, because JudgeProposal takes no word and ProposalText() returns this field.
    window.proposal = word;
    game.JudgeProposal();
}

} // namespace pivro
