// The painted board made readable by screen readers: the game window's accessible interface
// offers, besides its controls, one element per row played, named in words.
#pragma once

#include <QAccessibleWidget>
#include <vector>

namespace pivro {

class GameWindow;

// Registers the factory that gives the game window this interface.
void InstallBoardAccessibility();

class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(GameWindow* window);
    ~BoardAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    GameWindow* Window() const;

private:
    int WidgetChildCount() const { return QAccessibleWidget::childCount(); }
    int RowCount() const;  // the rows offered
    mutable std::vector<QAccessible::Id> rows_;  // registered row interfaces, created on demand
};

} // namespace pivro
