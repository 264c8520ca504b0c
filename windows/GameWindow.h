// The game window. It shows the question and score labels, the board and the
// proposal field, and hands every event of a game to the rules.
#pragma once

#include "base/GameParameters.h"
#include "game/GameState.h"
#include "game/GameView.h"
#include "windows/Controls.h"
#include "windows/board/BoardPainter.h"

#include <array>
#include <memory>
#include <QImage>
#include <QString>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace pivro {

class Session;
class SpokenStatus;

class GameWindow : public PlainKeysDialog, public GameView {
    Q_OBJECT
public:
    // The games of session are played in it. opener: the window that opens it, which it stays above.
    GameWindow(Session& session, QWidget* opener = nullptr);
    ~GameWindow() override;

    // Shows the window modally and starts a game; returns when it closes.
    int ShowModal();

    const GameState& State() const;
    // The proposal field's context menu, as the player gets it (owned by the caller).
    QMenu* ProposalContextMenu();
    // The client area left to the board and the controls: the window less its scroll bars.
    int ClientWidth() const;
    int ClientHeight() const;
    const GameParameters& Parameters() const;
    bool QuestionOpen() const;
    // What screen readers hear of the board and the labels, which they do not read by themselves.
    SpokenStatus& Status() const { return *status_; }
    // The words the status line is given after the board has changed: the question, score and
    // given letter as a question starts; the row just judged and the next one's letters after
    // a proposal.
    QString BoardNews() const;

    // What the rules do with the window.
    void SetQuestionLabel(const std::string& text) override;
    void SetScoreLabel(const std::string& text) override;
    void Repaint() override;
    std::string ProposalText() const override;
    void ClearProposal() override;
    void FocusProposal() override;
    void CloseWithOk() override;

public slots:
    void StartGame();
    void JudgeProposal();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each has its name as its object name, by which the tests find it (findChild).
    QLabel* ProposalLabel;
    QLabel* QuestionLabel;
    QLabel* ScoreLabel;
    QLineEdit* ProposalField;
    QPushButton* OkButton;
    QLabel* Decoration;
    // Shown only while a visible control reaches past the client area's right or bottom edge.
    QScrollBar* HorzScrollBar;
    QScrollBar* VertScrollBar;

    void FitToClientArea();
    void FitControls();
    void LayOut();
    int ScoreLabelLeft(int W) const;
    void UpdateScrollBars();
    void ScrollControls(QPoint offset);
    std::array<QWidget*, 6> ScrolledControls() const;
    int ScrollBarExtent() const;
    QPoint ControlsReach() const;
    void KeepNormalGeometryWhenMaximised();
    void UpdateBoardPicture();
    bool ProposalKeyPress(QKeyEvent* event);
    void ShowProposalMenu(const QPoint& at);
    void SayNewsWhenHeard();
    void SayNews();

    Session& session_;
    QImage arrow_;  // drawn with the colour of its bottom-left pixel transparent
    QImage tile_;   // the board's background tile
    BoardPicture board_;
    int showing_ = 0;  // counts showings, so a queued request never reaches the next one
    QPoint scrolled_;  // how far the controls stand scrolled from their places
    std::unique_ptr<SpokenStatus> status_;
    QString news_;  // what the status line has yet to say
    bool keepRow_ = false;  // news_ is the last row of a question lost, kept before the next one's start
};

} // namespace pivro
