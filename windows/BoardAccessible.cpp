/*
 * Gives screen readers a tree for the painted board: the window's own controls, one element per
 * row, then the status line. Qt asks BoardFactory for the window's interface, and
 * BoardAccessible::child makes the row elements as they are asked for. A row stores only its
 * number and its board, and works out its sentence, state and rectangle from the game window at
 * each call, so it follows moves and resizes without being told. InstallBoardAccessibility must
 * run before Qt first makes the window's interface.
 */
#include "windows/BoardAccessible.h"

#include "windows/board/BoardDescription.h"
#include "windows/board/BoardGeometry.h"
#include "windows/MainWindow.h"
#include "windows/GameWindow.h"
#include "windows/SpokenStatus.h"

#include <algorithm>
#include <cstdint>

namespace pivro {
namespace {

// One row of the board: its sentence as the name, "ligne en cours" for the arrow's row. The
// sentence is also the row's text, which is what a screen reader's review of the screen reads
// (a row's name alone it takes for a repeat of its cells and passes over), letter by letter
// and word by word if the player asks.
class RowAccessible : public QAccessibleInterface, public QAccessibleTextInterface {
public:
    RowAccessible(BoardAccessible* board, int row) : board_(board), row_(row) {}
    bool isValid() const override { return board_->isValid(); }
    // A row is painted, not a widget, so it has no object for Qt to find it by: it is reached
    // through the id it gets when BoardAccessible::child registers it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return board_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Row; }
    // The cast matters: with two base classes the text part lies at another address than the row
    // itself, and a void pointer cannot adjust for that afterwards.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Sentence();
        if (t == QAccessible::Description && IsCurrent()) return QStringLiteral("ligne en cours");
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.selectable = true;
        s.selected = IsCurrent();  // the row the arrow points at
        return s;
    }

    QRect rect() const override {
        const GameWindow* w = board_->Window();
        const GameParameters& p = w->Parameters();
        // Computed from the same client size, without the scroll bars, that the window paints the
        // board for. With top 100 and cellSide 40, row 2 starts at y = 180 before the move to
        // screen coordinates.
        const BoardGeometry g = ComputeBoardGeometry(w->ClientWidth(), w->ClientHeight(), p.WordLength, p.RowCount, w->State().CurrentRow);
        const QRect local(g.left, g.top + row_ * g.cellSide, g.right - g.left, g.cellSide);
        return QRect(w->mapToGlobal(local.topLeft()), local.size());
    }

    // The text: the sentence, read only, with no caret and no selection.
    QString text(int startOffset, int endOffset) const override { return Sentence().mid(startOffset, endOffset - startOffset); }
    int characterCount() const override { return static_cast<int>(Sentence().size()); }
    // The sentence is longer than the painted row: its characters share the row's width.
    QRect characterRect(int offset) const override {
        const QRect row = rect();
        const int count = characterCount();
        if (offset < 0 || offset >= count) return {};
        // Both edges are rounded down from the same formula, so neighbouring characters meet
        // without gap or overlap. For a row 400 wide and 30 characters, offset 7 spans 93 to 106.
        // The 64-bit product cannot overflow.
        const int left = row.left() + static_cast<int>(std::int64_t{row.width()} * offset / count);
        const int right = row.left() + static_cast<int>(std::int64_t{row.width()} * (offset + 1) / count);
        // With more characters than pixels both edges can fall on the same pixel; one pixel of
        // width keeps the rectangle from being empty.
        return QRect(left, row.top(), std::max(1, right - left), row.height());
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QRect row = rect();
        // Past this test the distance from the left is 0 to width - 1, so the result stays below
        // the character count: 100 pixels into a row 400 wide with 30 characters gives 7.
        if (!row.contains(point) || row.width() <= 0) return -1;
        return static_cast<int>(std::int64_t{point.x() - row.left()} * characterCount() / row.width());
    }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // Built anew at each call, so an offset holds only until the game state changes.
    QString Sentence() const {
        const GameWindow* w = board_->Window();
        return QString::fromStdString(DescribeRow(w->Parameters(), w->State(), row_));
    }
    bool IsCurrent() const { return board_->Window()->State().CurrentRow == row_; }
    BoardAccessible* board_;
    int row_;
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
    // The cast below is unchecked and rests on this class name. For other classes the null result
    // lets Qt go on looking.
    if (className == QLatin1String("pivro::GameWindow") && object && object->isWidgetType())
        return new BoardAccessible(static_cast<GameWindow*>(object));
    return nullptr;
}

} // namespace

void InstallBoardAccessibility() {
    // GameWindow's constructor calls this for each window; the flag keeps it to one installation
    // per process.
    static bool installed = false;
    if (!installed) QAccessible::installFactory(BoardFactory);
    installed = true;
}

BoardAccessible::BoardAccessible(GameWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

BoardAccessible::~BoardAccessible() {
    // Rows hold a plain pointer to this board, so they must not outlive it. Deleting by id also
    // takes them out of Qt's register.
    for (QAccessible::Id id : rows_) QAccessible::deleteAccessibleInterface(id);
}

GameWindow* BoardAccessible::Window() const { return static_cast<GameWindow*>(widget()); }

int BoardAccessible::RowCount() const {
    return DescribedRowCount(Window()->Parameters(), Window()->State(), Window()->QuestionOpen());
}

// The window's controls, then the rows, then the status line only screen readers hear.
int BoardAccessible::childCount() const { return WidgetChildCount() + RowCount() + 1; }

// With 5 controls and 3 rows, indices 0 to 4 are controls, 5 to 7 rows, 8 the status line, and 9
// gives null. indexOfChild must keep the same order.
QAccessibleInterface* BoardAccessible::child(int index) const {
    const int widgets = WidgetChildCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const int row = index - widgets;
    const int rows = RowCount();
    if (row == rows) return Window()->Status().StatusBar();
    if (row < 0 || row > rows) return nullptr;
    // Rows are made in order, so a row's place in rows_ is its number: asking first for row 3
    // makes rows 0 to 3. They are kept for reuse when the count falls.
    while (static_cast<int>(rows_.size()) <= row) {
        auto* iface = new RowAccessible(const_cast<BoardAccessible*>(this), static_cast<int>(rows_.size()));
        // Qt's register owns the row from here on; rows_ keeps just the id.
        rows_.push_back(QAccessible::registerAccessibleInterface(iface));
    }
    return QAccessible::accessibleInterface(rows_[static_cast<std::size_t>(row)]);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child && child == Window()->Status().StatusBar()) return WidgetChildCount() + RowCount();
    // rows_ may hold more rows than are offered now; such a leftover answers -1.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (QAccessible::accessibleInterface(rows_[i]) == child)
            return static_cast<int>(i) < RowCount() ? WidgetChildCount() + static_cast<int>(i) : -1;
    return QAccessibleWidget::indexOfChild(child);
}

} // namespace pivro
