#include "windows/GameWindow.h"

#include "base/Version.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/KeyRepeats.h"
#include "platform/gui/Modality.h"
#include "platform/gui/Palette.h"
#include "platform/gui/Pictures.h"
#include "platform/gui/Placement.h"
#include "platform/gui/Text.h"
#include "platform/gui/Transient.h"
#include "windows/BoardAccessible.h"
#include "windows/board/BoardGeometry.h"
#include "windows/board/BoardPainter.h"
#include "windows/Controls.h"
#include "windows/ProposalFilter.h"
#include "windows/SpokenStatus.h"
#include "windows/board/BoardDescription.h"
#include "session/Session.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <cmath>
#include <limits>

namespace pivro {

namespace {

// The game window's client area as it first opens: the size its board and controls are laid
// out for.
constexpr QSize kInitialClientSize(815, 637);

// Where the controls follow the client area's size: the proposal row ("Mot proposé", the
// field, OK and the decoration) from the middle and the bottom edge, the score from the
// right edge.
constexpr int kProposalRowLeftOfCentre = 300;
constexpr int kProposalRowAboveBottom = 60;
constexpr int kFieldAfterLabel = 132;
constexpr int kOkAfterField = 144;
constexpr int kDecorationAfterOk = 160;
constexpr int kDecorationAboveBottom = 100;
constexpr int kScoreLeftOfRightEdge = 148;

QFont LargeFont() { return PixelFont("MS Sans Serif", 19); }

// The large font's substitute is wider than the face it stands for: at its own width over a
// quarter of the nine-letter words (PROGRAMME, MOUVEMENT) would not show whole in the
// 121-pixel field. Narrowed by 15 %, every word of the lists does, the widest (CHOWCHOWS,
// SHOWROOMS) too, with the cursor at either end.
constexpr int kProposalStretch = 85;

QFont ProposalFont() {
    QFont font = LargeFont();
    font.setStretch(kProposalStretch);
    return font;
}

} // namespace

GameWindow::GameWindow(Session& session, QWidget* opener)
    : PlainKeysDialog(nullptr), session_(session), arrow_(ReadPicture(":/images/FLECHE", "bmp")),
      // Kept in the screen's format: the tile is copied dozens of times at every paint.
      tile_(ReadPicture(":/images/FOND", "bmp").convertToFormat(QImage::Format_RGB32)) {
    session_.PlayIn(*this);
    // Before the title is set: Qt 6.8 makes the window's accessible interface as its title is
    // set, even with no screen reader, and keeps it, so that a factory installed after that is
    // never asked for this window's (Qt 6.4 made none until something asked for it).
    InstallBoardAccessibility();
    setObjectName("GameWindow");
    setWindowTitle(kProgramName);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    RefuseClosesWhileBlocked(this);
    TieToOpener(this, opener);
    setFont(DefaultWindowFont());
    setPalette(DesignPalette(Qt::white));  // the labels, field and button stand on the board's picture
    setAttribute(Qt::WA_OpaquePaintEvent);  // the board covers the whole client area

    // The labels have no background of their own: the board shows around the letters.
    QuestionLabel = MakeLabel(this, "QuestionLabel", "QuestionLabel", {56, 16}, LargeFont());
    ScoreLabel = MakeLabel(this, "ScoreLabel", "ScoreLabel", {640, 16}, LargeFont());
    ProposalLabel = MakeLabel(this, "ProposalLabel", "Mot proposé", {96, 569}, LargeFont());
    ProposalField = new QLineEdit("ABCDEFGHI", this);
    ProposalField->setObjectName("ProposalField");
    ProposalField->setFont(ProposalFont());
    ProposalField->setGeometry(208, 569, 121, 32);
    ProposalField->setMaxLength(std::numeric_limits<int>::max());  // no limit: a long paste reaches the filter whole
    ProposalField->setValidator(new ProposalValidator(ProposalField));
    ProposalField->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ProposalField, &QLineEdit::customContextMenuRequested, this, &GameWindow::ShowProposalMenu);
    ProposalField->installEventFilter(this);
    WatchKeyRepeats();  // before the first Enter, so that its repeats are told apart
    OkButton = new Button("OK", this);  // neither default nor cancel button; Enter presses it when focused
    OkButton->setObjectName("OkButton");
    OkButton->setGeometry(352, 572, 105, 29);
    connect(OkButton, &QPushButton::clicked, this, &GameWindow::JudgeProposal);
    Decoration = new QLabel(this);
    Decoration->setObjectName("Decoration");
    Decoration->setPixmap(QPixmap::fromImage(ReadPicture(":/images/decoration.jpg", "jpg")));
    Decoration->setGeometry(536, 544, 187, 90);
    HorzScrollBar = new QScrollBar(Qt::Horizontal, this);
    VertScrollBar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {HorzScrollBar, VertScrollBar}) {
        bar->setObjectName(bar == HorzScrollBar ? "HorzScrollBar" : "VertScrollBar");
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(8);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { ScrollControls(QPoint(HorzScrollBar->value(), VertScrollBar->value())); });
    }
    setTabOrder(ProposalField, OkButton);
    ProposalLabel->setBuddy(ProposalField);
    ProposalField->setAccessibleName(ProposalLabel->text());  // the field is named by its label
    OkButton->setAccessibleDescription("Valider le mot proposé");
    Decoration->setAccessibleName("PIVRO");  // the picture: the game's name in tiles
    status_ = std::make_unique<SpokenStatus>(this);

    resize(kInitialClientSize);
}

GameWindow::~GameWindow() = default;

int GameWindow::ShowModal() {
    CentreOnFirstShowing(this);
    KeepNormalGeometryWhenMaximised();
    const int showing = ++showing_;
    // Runs inside the modal loop, once the window is visible and before any key reaches it.
    QMetaObject::invokeMethod(this, [this, showing] { if (showing == showing_ && isVisible()) StartGame(); }, Qt::QueuedConnection);
    ProposalField->setFocus();
    return exec();
}

void GameWindow::KeepNormalGeometryWhenMaximised() {
    // Shown again maximised, the window is mapped at the screen's size, and the window manager
    // would take that for its size to restore. Given its size from before it was maximised
    // first, it is restored to that, as it would have been before it was closed.
    if (!(windowState() & Qt::WindowMaximized) || isVisible()) return;
    const QRect normal = normalGeometry();
    if (!normal.isValid() || normal == geometry()) return;
    setWindowState(windowState() & ~Qt::WindowMaximized);
    setGeometry(normal);
    setWindowState(windowState() | Qt::WindowMaximized);
}

const GameParameters& GameWindow::Parameters() const { return session_.Parameters(); }
const GameState& GameWindow::State() const { return session_.State(); }
bool GameWindow::QuestionOpen() const { return session_.QuestionOpen(); }

void GameWindow::StartGame() { session_.StartGame(); }
void GameWindow::JudgeProposal() { session_.JudgeProposal(); }

void GameWindow::SetQuestionLabel(const std::string& text) {
    QuestionLabel->setText(FromUtf8(text));
    QuestionLabel->adjustSize();
    FitControls();
}

void GameWindow::SetScoreLabel(const std::string& text) {
    ScoreLabel->setText(FromUtf8(text));
    ScoreLabel->adjustSize();
    FitControls();
}

void GameWindow::Repaint() {
    repaint();
    // Screen readers read the board from its accessible rows; tell them it changed.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::VisibleDataChanged);
        QAccessible::updateAccessibility(&changed);
    }
    // Nothing tells a screen reader to read a row: the status line says what changed. The
    // latest news replaces any not yet said (a question drawn after a win, before the game
    // window is back), so nothing is said twice or out of date, with one exception: the last
    // row of a question lost. Its notice, the answer, opens before the row can be heard, and
    // the next question is drawn as it closes; that row is said first, then the new question.
    const QString news = BoardNews();
    news_ = keepRow_ && State().CurrentRow <= 0 ? news_ + ". " + news : news;
    keepRow_ = !QuestionOpen() && State().CurrentRow > 0 && State().Guess != State().Answer;
    SayNewsWhenHeard();
}

QString GameWindow::BoardNews() const {
    const GameParameters& p = Parameters();
    const GameState& state = State();
    const auto row = [&](int r) { return QString::fromStdString(DescribeRow(p, state, r)); };
    if (state.CurrentRow <= 0) return QuestionLabel->text() + ", " + ScoreLabel->text() + ". " + row(0);
    QString news = row(std::min(state.CurrentRow, p.RowCount) - 1);
    if (QuestionOpen()) news += ". " + row(state.CurrentRow);
    return news;
}

void GameWindow::SayNewsWhenHeard() {
    // Said once control is back in an event loop: if a notice has opened meanwhile (a win, a
    // refusal, the answer), the news waits for the game window to be active again, so that the
    // notice's presentation does not cut it off, nor it the notice's.
    QMetaObject::invokeMethod(this, &GameWindow::SayNews, Qt::QueuedConnection);
}

void GameWindow::SayNews() {
    if (news_.isEmpty() || !isVisible() || !isActiveWindow() || QApplication::activeModalWidget() != this) return;
    status_->Say(news_);
    news_.clear();
    keepRow_ = false;
}

void GameWindow::changeEvent(QEvent* event) {
    PlainKeysDialog::changeEvent(event);
    // Queued: the screen reader hears of the window's activation and of its focus first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) SayNewsWhenHeard();
}

void GameWindow::hideEvent(QHideEvent* event) {
    PlainKeysDialog::hideEvent(event);
    news_.clear();  // a game that ended leaves nothing for the next one
    keepRow_ = false;
}
std::string GameWindow::ProposalText() const { return ToSingleByte(ProposalField->text()); }
void GameWindow::ClearProposal() { ProposalField->clear(); }
void GameWindow::FocusProposal() { ProposalField->setFocus(); }

void GameWindow::CloseWithOk() {
    // The game is over and "Fini !" has been heard: a winning row is not said after it, as it is
    // not after "Gagné !"; the last row of a question lost still is, once, as the window closes.
    if (!keepRow_) news_.clear();
    const int showing = showing_;
    QMetaObject::invokeMethod(this, [this, showing] { if (showing == showing_ && isVisible()) done(QDialog::Accepted); }, Qt::QueuedConnection);
}

void GameWindow::showEvent(QShowEvent* event) {
    PlainKeysDialog::showEvent(event);
    FitToClientArea();
}

void GameWindow::resizeEvent(QResizeEvent* event) {
    PlainKeysDialog::resizeEvent(event);
    FitToClientArea();
}

void GameWindow::FitToClientArea() {
    FitControls();
    if (isVisible()) repaint();
}

void GameWindow::FitControls() {
    // The controls are laid out at their places, then scrolled; the scroll bars that this
    // needs take their room from the client area, which lays the controls out again. A label's
    // new text runs this too, so a bar comes and goes with what the controls really need.
    const QSize client(ClientWidth(), ClientHeight());
    ScrollControls(QPoint());
    LayOut();
    UpdateScrollBars();
    ScrollControls(QPoint(HorzScrollBar->value(), VertScrollBar->value()));
    if (QSize(ClientWidth(), ClientHeight()) != client) update();  // the board takes the bars' room
}

void GameWindow::LayOut() {
    const int W = ClientWidth(), H = ClientHeight();
    // The proposal row is placed from the middle and follows the bottom edge, each control at
    // its distance from the one before; the score follows the right edge.
    ProposalLabel->move(Half(W) - kProposalRowLeftOfCentre, H - kProposalRowAboveBottom);
    ProposalField->move(ProposalLabel->x() + kFieldAfterLabel, ProposalLabel->y());
    OkButton->move(ProposalField->x() + kOkAfterField, ProposalLabel->y());
    Decoration->move(OkButton->x() + kDecorationAfterOk, H - kDecorationAboveBottom);
    ScoreLabel->move(ScoreLabelLeft(W), ScoreLabel->y());
}

int GameWindow::ScoreLabelLeft(int W) const {
    // At W - 148 the label holds a four-digit score. A longer one grows to the left from where
    // four digits end, so its last letters stay inside the window.
    static const QRegularExpression kMoreThanFourDigits("[0-9]{5,}");
    const QFontMetrics metrics(ScoreLabel->font());
    const auto textWidth = [&](const QString& text) { return metrics.boundingRect(0, 0, 2000, 2000, Qt::AlignLeft, text).width(); };
    const QString text = ScoreLabel->text();
    const int margins = ScoreLabel->width() - textWidth(text);  // measured as the label measures itself
    const int designLeft = W - kScoreLeftOfRightEdge;
    const int fourDigitsEnd = designLeft + textWidth(QString(text).replace(kMoreThanFourDigits, "0000")) + margins;
    return std::min(designLeft, std::min(fourDigitsEnd, W) - ScoreLabel->width());
}

int GameWindow::ScrollBarExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }
int GameWindow::ClientWidth() const { return width() - (VertScrollBar->isVisibleTo(this) ? ScrollBarExtent() : 0); }
int GameWindow::ClientHeight() const { return height() - (HorzScrollBar->isVisibleTo(this) ? ScrollBarExtent() : 0); }

std::array<QWidget*, 6> GameWindow::ScrolledControls() const { return {ProposalLabel, QuestionLabel, ScoreLabel, ProposalField, OkButton, Decoration}; }

QPoint GameWindow::ControlsReach() const {
    QPoint reach;
    for (QWidget* control : ScrolledControls()) {
        if (control->isHidden()) continue;
        reach.rx() = std::max(reach.x(), control->geometry().right() + 1);
        reach.ry() = std::max(reach.y(), control->geometry().bottom() + 1);
    }
    return reach;
}

void GameWindow::UpdateScrollBars() {
    // How far the visible controls reach right and down; what lies left of or above the
    // client area is simply cut off. A bar that appears narrows the client area and the
    // bottom row follows it, which may call for the other bar: two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        const QPoint reach = ControlsReach();
        HorzScrollBar->setVisible(reach.x() > ClientWidth());
        VertScrollBar->setVisible(reach.y() > ClientHeight());
        LayOut();
    }
    const QPoint reach = ControlsReach();
    const int extent = ScrollBarExtent();
    HorzScrollBar->setGeometry(0, height() - extent, ClientWidth(), extent);
    VertScrollBar->setGeometry(width() - extent, 0, extent, ClientHeight());
    HorzScrollBar->setRange(0, std::max(0, reach.x() - ClientWidth()));
    HorzScrollBar->setPageStep(std::max(1, ClientWidth()));
    VertScrollBar->setRange(0, std::max(0, reach.y() - ClientHeight()));
    VertScrollBar->setPageStep(std::max(1, ClientHeight()));
}

void GameWindow::ScrollControls(QPoint offset) {
    const QPoint delta = scrolled_ - offset;
    if (delta.isNull()) return;
    for (QWidget* control : ScrolledControls()) control->move(control->pos() + delta);
    scrolled_ = offset;
}

void GameWindow::UpdateBoardPicture() {
    // The picture is drawn at the screen's resolution, whatever its ratio to the window's
    // device-independent pixels, so the window system shows it as it is instead of enlarging it.
    const double ratio = devicePixelRatioF();
    const QSize client(ClientWidth(), ClientHeight());
    const QSize pixels(static_cast<int>(std::lround(client.width() * ratio)), static_cast<int>(std::lround(client.height() * ratio)));
    // Drawn again only when what it shows has changed: the rules' Repaint after a move, a
    // resize, another screen scale. A paint for anything else (the field's cursor blinking,
    // a label's new text, a notice moved over the window) copies the kept picture. The
    // letters take DesignPalette's window-text colour, never the system palette's.
    board_.Update(Parameters(), State(), {arrow_, tile_}, pixels, ratio,
                  palette().color(QPalette::WindowText));
}

void GameWindow::paintEvent(QPaintEvent*) {
    UpdateBoardPicture();
    // The painter is clipped to the region asked for, so only that part is copied.
    QPainter(this).drawImage(0, 0, board_.Image());
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ProposalField && event->type() == QEvent::KeyPress) return ProposalKeyPress(static_cast<QKeyEvent*>(event));
    return PlainKeysDialog::eventFilter(watched, event);
}

QMenu* GameWindow::ProposalContextMenu() {
    // The field's own menu, without the shortcuts it would show beside its items: Ctrl+Z,
    // Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A do nothing in this field, and the menu would promise them.
    QMenu* menu = ProposalField->createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        action->setText(action->text().section(u'\t', 0, 0));  // the toolkit writes them into the text
        action->setShortcut(QKeySequence());
    }
    return menu;
}

void GameWindow::ShowProposalMenu(const QPoint& at) {
    QMenu* menu = ProposalContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(ProposalField->mapToGlobal(at));
}

bool GameWindow::ProposalKeyPress(QKeyEvent* event) {
    switch (ProposalKeyUseOf(*event)) {
    case ProposalKeyUse::Submit:
        // A held Enter repeats: each repeat would submit the field again and close the notice
        // the last one opened, so a row would go by unseen. Only a new press submits.
        if (!IsKeyRepeat(*event)) JudgeProposal();
        return true;  // the field never inserts the Enter
    case ProposalKeyUse::Dropped:
        return true;
    case ProposalKeyUse::FieldHandles:
        return false;
    case ProposalKeyUse::Types:
        if (const QString accepted = FilterProposalText(event->text()); !accepted.isEmpty()) ProposalField->insert(accepted);
        return true;
    }
    return true;
}

} // namespace pivro
