/*
 * Lets Qt describe the painted board to assistive tools. Once the factory is installed, Qt asks it
 * for an interface and it wraps the game window in a BoardAccessible. The children of that
 * interface are numbered with the real controls first and the described rows after them. Row
 * interfaces are made when first asked for and kept by id in rows_, where the position is the row
 * number. They store no text or place: each question is answered from the window's current
 * parameters and state.
 */
#include "windows/BoardAccessible.h"

#include "windows/board/BoardDescription.h"
#include "windows/board/BoardGeometry.h"
#include "windows/MainWindow.h"
#include "windows/GameWindow.h"

namespace pivro {
namespace {

// One row of the board: its sentence as the name, "ligne en cours" for the arrow's row.
class RowAccessible : public QAccessibleInterface {
public:
    RowAccessible(BoardAccessible* board, int row) : board_(board), row_(row) {}
    bool isValid() const override { return board_->isValid(); }
    // A row is only painted, so there is no QObject behind it; Qt knows it by the id it gets on
    // registration.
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

    QString text(QAccessible::Text t) const override {
        const GameWindow* w = board_->Window();
        if (t == QAccessible::Name) return QString::fromStdString(DescribeRow(w->Parameters(), w->State(), row_));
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
        const BoardGeometry g = ComputeBoardGeometry(w->ClientWidth(), w->ClientHeight(), p.WordLength, p.RowCount, w->State().CurrentRow);
        // Rows are stacked from the top of the grid, one cell height each: with g.T = 20 and g.c =
        // 30, row 2 starts at 80. Only the corner is then mapped to the screen, as the size stays
        // the same.
        const QRect local(g.L, g.T + row_ * g.c, g.R - g.L, g.c);
        return QRect(w->mapToGlobal(local.topLeft()), local.size());
    }

private:
    bool IsCurrent() const { return board_->Window()->State().CurrentRow == row_; }
    BoardAccessible* board_;
    int row_;
};

QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
    // The cast is sound only because the class name has been matched first. Null leaves the object
    // to Qt's other factories.
    if (className == QLatin1String("pivro::GameWindow") && object && object->isWidgetType())
        return new BoardAccessible(static_cast<GameWindow*>(object));
    return nullptr;
}

} // namespace

void InstallBoardAccessibility() {
    static bool installed = false;
    if (!installed) QAccessible::installFactory(BoardFactory);
    installed = true;
}

BoardAccessible::BoardAccessible(GameWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

BoardAccessible::~BoardAccessible() {
    // The rows keep a plain pointer to this board, so they must not outlive it. Being registered,
    // they are deleted through their ids.
    for (QAccessible::Id id : rows_) QAccessible::deleteAccessibleInterface(id);
}

GameWindow* BoardAccessible::Window() const { return static_cast<GameWindow*>(widget()); }

int BoardAccessible::childCount() const {
    return WidgetChildCount() + DescribedRowCount(Window()->Parameters(), Window()->State());
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    const int widgets = WidgetChildCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const int row = index - widgets;
    // Checked before rows_ is used, since rows_ may still hold interfaces made when more rows were
    // described. With 4 controls, index 5 is row 1.
    if (row < 0 || row >= DescribedRowCount(Window()->Parameters(), Window()->State())) return nullptr;
    // Creates the missing rows in between too: asking for row 3 when only row 0 exists makes 1, 2
    // and 3, so that position and row number stay equal.
    while (static_cast<int>(rows_.size()) <= row) {
        auto* iface = new RowAccessible(const_cast<BoardAccessible*>(this), static_cast<int>(rows_.size()));
        rows_.push_back(QAccessible::registerAccessibleInterface(iface));
    }
    return QAccessible::accessibleInterface(rows_[static_cast<std::size_t>(row)]);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (QAccessible::accessibleInterface(rows_[i]) == child) return WidgetChildCount() + static_cast<int>(i);
    return QAccessibleWidget::indexOfChild(child);
}

} // namespace pivro
