#include "platform/gui/FocusMarks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>
#include <functional>

namespace pivro {
namespace {

// Black on light colours, white on dark ones: either way at least 4.5 : 1 by the
// relative-luminance measure, whatever the colour.
QColor MarkOn(const QColor& ground) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance =
        0.2126 * linear(ground.redF()) + 0.7152 * linear(ground.greenF()) + 0.0722 * linear(ground.blueF());
    // Where black and white stand out equally: (L + 0.05) / 0.05 = 1.05 / (L + 0.05).
    return luminance > std::sqrt(1.05 * 0.05) - 0.05 ? Qt::black : Qt::white;
}

void DrawMark(QPainter* painter, const QRect& rect, const QColor& ground, int thickness = 1) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor mark = MarkOn(ground);
    for (int i = 0; i < thickness; ++i) {
        const QRect ring = rect.adjusted(i, i, -i, -i);
        painter->fillRect(ring.left(), ring.top(), ring.width(), 1, mark);
        painter->fillRect(ring.left(), ring.bottom(), ring.width(), 1, mark);
        painter->fillRect(ring.left(), ring.top(), 1, ring.height(), mark);
        painter->fillRect(ring.right(), ring.top(), 1, ring.height(), mark);
    }
    painter->restore();
}

// The same option without the focus, so that the base style draws no mark of its own.
template <class Option>
bool DrawWithoutFocus(const QStyleOption* option, const std::function<void(const QStyleOption*)>& draw) {
    const auto* typed = qstyleoption_cast<const Option*>(option);
    if (!typed) return false;
    Option copy = *typed;
    copy.state &= ~QStyle::State_HasFocus;
    draw(&copy);
    return true;
}

bool Focused(const QStyleOption* option) { return option->state & QStyle::State_HasFocus; }
bool FocusShown(const QStyleOption* option) { return Focused(option) && (option->state & QStyle::State_KeyboardFocusChange); }

// A multi-line text box: its frame is its focus mark.
bool IsTextBox(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
    return area && area->focusPolicy() != Qt::NoFocus && area->viewport();
}

class FocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto base = [&](const QStyleOption* o) { QProxyStyle::drawPrimitive(element, o, painter, widget); };
        switch (element) {
        case PE_FrameFocusRect:
            // Radio items, the slider: a line around the item's text or the control.
            if (!FocusShown(option)) return;
            if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
                focus && focus->backgroundColor.isValid()) {
                DrawMark(painter, option->rect, focus->backgroundColor);
            } else {
                DrawMark(painter, option->rect, option->palette.color(widget ? widget->backgroundRole() : QPalette::Window));
            }
            return;
        case PE_PanelButtonCommand:
        case PE_PanelButtonBevel:
        case PE_IndicatorRadioButton:
        case PE_IndicatorCheckBox:
            if (DrawWithoutFocus<QStyleOptionButton>(option, base)) return;
            break;
        case PE_PanelLineEdit:
        case PE_FrameLineEdit:
            if (Focused(option) && DrawWithoutFocus<QStyleOptionFrame>(option, base)) {
                // Inside the field's frame, on its base colour, clear of the text's margin.
                if (element == PE_PanelLineEdit) {
                    const int frame = pixelMetric(PM_DefaultFrameWidth, option, widget);
                    DrawMark(painter, option->rect.adjusted(frame, frame, -frame, -frame), option->palette.color(QPalette::Base));
                }
                return;
            }
            break;
        default:
            break;
        }
        base(option);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto base = [&](const QStyleOption* o) { QProxyStyle::drawControl(element, o, painter, widget); };
        if (element == CE_PushButton && Focused(option) && DrawWithoutFocus<QStyleOptionButton>(option, base)) {
            if (FocusShown(option)) {
                // Inside the face, around the caption.
                DrawMark(painter, subElementRect(SE_PushButtonFocusRect, option, widget), option->palette.color(QPalette::Button));
            }
            return;
        }
        base(option);
        if (element == CE_ShapedFrame && IsTextBox(widget) && widget->hasFocus()) {
            // The text box's frame, drawn over in the mark's colour: the box fills its window,
            // and its frame is the one line it has.
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            const int width = frame ? std::max(1, frame->lineWidth) : 1;
            DrawMark(painter, option->rect, option->palette.color(QPalette::Base), std::max(2, width));
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto base = [&](const QStyleOption* o) {
            QProxyStyle::drawComplexControl(control, static_cast<const QStyleOptionComplex*>(o), painter, widget);
        };
        // The slider draws its mark around itself (the handle's own outline is its look).
        if (control == CC_Slider && Focused(option) && DrawWithoutFocus<QStyleOptionSlider>(option, base)) return;
        base(option);
    }
};

} // namespace

void InstallFocusMarks() {
    if (!qApp || dynamic_cast<FocusMarkStyle*>(QApplication::style())) return;
    QApplication::setStyle(new FocusMarkStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace pivro
