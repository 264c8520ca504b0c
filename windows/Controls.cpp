#include "windows/Controls.h"

#include "platform/gui/KeyRepeats.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>

namespace pivro {
namespace {

// A radio item that shows its focus mark whenever it has the focus, however the focus came
// (Tab, arrow keys, or given back when its window opens again).
class RadioItem : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void initStyleOption(QStyleOptionButton* option) const override {
        QRadioButton::initStyleOption(option);
        ShowFocusMarkWhenFocused(*this, *option);
    }
};

// The etched frame of a group: a shadow line with a light line inside it, visible on any
// window colour.
constexpr QColor kFrameShadow(128, 128, 128);
constexpr QColor kFrameLight(255, 255, 255);

// A slider as screen readers see it: the toolkit's slider (its role, its label's name, its
// value), and its position in words with its unit, which a screen reader says in place of the
// bare number when the toolkit can hand it over (from Qt 6.8, as the "valuetext" attribute).
class SliderAccessible : public QAccessibleWidget,
                         public QAccessibleValueInterface
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    , public QAccessibleAttributesInterface
#endif
{
public:
    explicit SliderAccessible(Slider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (type == QAccessible::AttributesInterface) return static_cast<QAccessibleAttributesInterface*>(this);
#endif
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override { slider()->SetPosition(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QList<QAccessible::Attribute> attributeKeys() const override { return {QAccessible::Attribute::Custom}; }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom) return {};
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), slider()->PositionText()}});
    }
#endif

private:
    Slider* slider() const { return static_cast<Slider*>(widget()); }
};

QAccessibleInterface* SliderAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String("pivro::Slider") && object && object->isWidgetType())
        return new SliderAccessible(static_cast<Slider*>(object));
    return nullptr;
}

} // namespace

void PlainKeysDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at, const std::optional<QFont>& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (font) label->setFont(*font);
    label->move(at);
    label->adjustSize();
    return label;
}

void ShowFocusMarkWhenFocused(const QWidget& control, QStyleOption& option) {
    if (control.hasFocus()) option.state |= QStyle::State_KeyboardFocusChange;
}

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    // Items in one column at fixed places below the caption.
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new RadioItem(items[i], this);
        button->setObjectName(QString("item%1").arg(items[i]));
        button->setGeometry(kItemLeft, kFirstItemTop + i * kItemHeight, kItemWidth, kItemHeight);
        button->installEventFilter(this);
        buttons_->addButton(button, i);
    }
    connect(buttons_, &QButtonGroup::buttonToggled, this, [this] { UpdateTabStop(); });
    UpdateTabStop();
}

int RadioGroup::Count() const { return static_cast<int>(buttons_->buttons().size()); }


int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
    index = std::clamp(index, -1, Count() - 1);
    if (index == -1) {
        // An exclusive group cannot be emptied by unchecking; lift the rule for a moment.
        buttons_->setExclusive(false);
        for (auto* b : buttons_->buttons()) b->setChecked(false);
        buttons_->setExclusive(true);
        UpdateTabStop();
        return;
    }
    buttons_->button(index)->setChecked(true);
}

void RadioGroup::UpdateTabStop() {
    // Only one item takes part in the tab order: the selected one, or the first.
    const int stop = std::max(ItemIndex(), 0);
    for (int i = 0; i < Count(); ++i) buttons_->button(i)->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
    // When the selection changes under the focus (the dialog fills its controls as it opens
    // again), the focus follows it, so the arrow keys go on from the selected item.
    QWidget* focus = window()->focusWidget();
    if (focus && focus != buttons_->button(stop) && buttons_->buttons().contains(focus))
        buttons_->button(stop)->setFocus(Qt::OtherFocusReason);
}

void RadioGroup::MoveSelection(QAbstractButton* from, int step) {
    const int count = Count();
    const int next = (buttons_->id(from) + step + count) % count;
    QAbstractButton* target = buttons_->button(next);
    target->setChecked(true);
    target->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    auto* item = qobject_cast<QAbstractButton*>(watched);
    if (item && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            MoveSelection(item, -1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Right:
            MoveSelection(item, +1);
            return true;
        default:
            break;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void RadioGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    // The frame's top line runs through the middle of the caption.
    const int lineY = fm.height() / 2;
    const QRect frame(0, lineY, width() - 1, height() - 1 - lineY);
    p.setPen(kFrameShadow);
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(kFrameLight);
    p.drawRect(frame.adjusted(1, 1, 0, 0));

    const QString caption = title();
    if (caption.isEmpty()) return;
    const QRect captionRect(kItemLeft, 0, fm.horizontalAdvance(caption), fm.height());
    p.fillRect(captionRect, palette().color(backgroundRole()));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

Slider::Slider(int minimum, int maximum, const QString& unit, QWidget* parent) : QSlider(Qt::Horizontal, parent), unit_(unit) {
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(SliderAccessibility);
        return true;
    }();
    (void)accessibilityInstalled;
    setRange(minimum, maximum);
    setValue(minimum);
    connect(this, &QSlider::valueChanged, this, &Slider::Changed);
}

void Slider::SetPosition(int position) {
    // QSlider clamps too, and emits valueChanged only when the value really changes.
    setValue(std::clamp(position, minimum(), maximum()));
}

QString Slider::PositionText() const { return QString::number(value()) + unit_; }

void Slider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    if (!hasFocus()) return;
    // A focus mark around the groove and the handle, however the focus came: the handle's own
    // outline alone is hard to see. The ticks below stay clear of it.
    QStylePainter painter(this);
    QStyleOptionSlider slider;
    initStyleOption(&slider);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, this);
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    mark.rect = QRect(0, handle.top() - 2, width(), handle.height() + 4).intersected(rect());
    mark.backgroundColor = palette().color(backgroundRole());
    ShowFocusMarkWhenFocused(*this, mark);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, mark);
}

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // An auto-default button would become the dialog's default whenever the focus is on a
    // control that is not a button, and Enter would then press it.
    setAutoDefault(false);
    setDefault(false);
}

void Button::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    ShowFocusMarkWhenFocused(*this, *option);
}

void Button::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !IsKeyRepeat(*event) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace pivro
