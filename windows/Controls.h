// The controls and the dialog base the windows are built from: a radio group whose selection
// is an index clamped to -1..last (-1: nothing selected), a slider whose position is clamped to
// its range and reports a change only when the position really changes, a push button that is
// never a default button, text labels, and a dialog on which Enter and Esc do nothing by
// themselves.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QStringList>

#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QStyleOption;

namespace pivro {

// A dialog with neither a default nor a cancel button: Esc does nothing (only the close box
// closes it), and Enter presses only the focused button, which takes the key itself.
class PlainKeysDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A label of one line at a fixed place, as large as its text in font (the parent's font when
// none is given).
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at,
                  const std::optional<QFont>& font = std::nullopt);

// Makes a control draw its focus mark whenever it has the focus, however the focus came
// (Tab, arrow keys, a click, or given back when its window opens again): the style draws the
// mark only after a key has moved the focus.
void ShowFocusMarkWhenFocused(const QWidget& control, QStyleOption& option);

// The group is one stop in the tab order: Tab enters it on the selected item (the first when
// none is), the arrow keys move the selection with the focus, from the last item back to the
// first and the other way round, and Space selects the focused item. It is drawn as a frame
// with its caption on the frame's top line.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const;

    // Where the items stand inside the group.
    static constexpr int kItemLeft = 8, kFirstItemTop = 16, kItemWidth = 120, kItemHeight = 17;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateTabStop();
    void MoveSelection(QAbstractButton* from, int step);

    QButtonGroup* buttons_;
};

class Slider : public QSlider {
    Q_OBJECT
public:
    // unit: what follows the number wherever the position is shown or spoken (" %").
    Slider(int minimum, int maximum, const QString& unit, QWidget* parent);
    int Position() const { return value(); }
    void SetPosition(int position);
    // The position with its unit, as its label shows it and as screen readers say it.
    QString PositionText() const;

signals:
    // The position changed, by the program or by the player.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString unit_;
};

// A push button that Enter (or Return) presses only while it has the focus, and that never
// becomes, nor looks like, the window's default button.
class Button : public QPushButton {
    Q_OBJECT
public:
    Button(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The focus mark shows whenever the button has the focus, also when its window gives it
    // back as it opens.
    void initStyleOption(QStyleOptionButton* option) const override;
};

} // namespace pivro
