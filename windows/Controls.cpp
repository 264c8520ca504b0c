#include "windows/Controls.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>

namespace pivro {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    // Items in one column at fixed places below the caption, as a form designer lays them.
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(QString("item%1").arg(items[i]));
        button->setGeometry(kItemLeft, kFirstItemTop + i * kItemHeight, kItemWidth, kItemHeight);
        buttons_->addButton(button, i);
    }
}

int TRadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }

int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, Count() - 1);
    if (index == -1) {
        // An exclusive group cannot be emptied by unchecking; lift the rule for a moment.
        buttons_->setExclusive(false);
        for (auto* b : buttons_->buttons()) b->setChecked(false);
        buttons_->setExclusive(true);
        return;
    }
    buttons_->button(index)->setChecked(true);
}

TTrackBar::TTrackBar(int minimum, int maximum, QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setRange(minimum, maximum);
    setValue(minimum);
    connect(this, &QSlider::valueChanged, this, &TTrackBar::Changed);
}

void TTrackBar::SetPosition(int position) {
    // QSlider clamps too, and emits valueChanged only when the value really changes.
    setValue(std::clamp(position, minimum(), maximum()));
}

} // namespace pivro
