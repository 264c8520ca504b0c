// Controls that behave as the settings dialog expects: a radio group whose selection is an
// index clamped to -1..last (-1: nothing selected), and a slider whose position is clamped
// to its range and reports a change only when the position really changes.
#pragma once

#include <QGroupBox>
#include <QSlider>
#include <QStringList>

class QButtonGroup;

namespace pivro {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Count() const;

    // Where the items stand inside the group.
    static constexpr int kItemLeft = 8, kFirstItemTop = 16, kItemWidth = 120, kItemHeight = 17;

private:
    QButtonGroup* buttons_;
};

class TTrackBar : public QSlider {
    Q_OBJECT
public:
    TTrackBar(int minimum, int maximum, QWidget* parent);
    int Position() const { return value(); }
    void SetPosition(int position);

signals:
    // The position changed, by the program or by the player.
    void Changed();
};

} // namespace pivro
