// Controls that behave as the settings dialog expects: a radio group whose selection is an
// index clamped to -1..last (-1: nothing selected), a slider whose position is clamped to
// its range and reports a change only when the position really changes, and a push button
// that is never a default button.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace pivro {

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
    QAbstractButton* Item(int index) const;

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
    Slider(int minimum, int maximum, QWidget* parent);
    int Position() const { return value(); }
    void SetPosition(int position);

signals:
    // The position changed, by the program or by the player.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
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
