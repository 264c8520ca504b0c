/*
 * Delays a button's icon lookup with a one-shot event filter that sets the icon on the button's
 * first Show event, then retires.
 */
#include "platform/gui/Icons.h"

#include <QAbstractButton>
#include <QEvent>

namespace pivro {

namespace {

class IconOnShow : public QObject {
public:
    IconOnShow(QAbstractButton* button, QStyle::StandardPixmap which)
        : QObject(button), button_(button), which_(which) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::Show) {
            button_->setIcon(button_->style()->standardIcon(which_, nullptr, button_));
            button_->removeEventFilter(this);
            // Deferred, because this object's own method is still running.
            deleteLater();
        }
        return false;
    }

private:
    QAbstractButton* button_;
    QStyle::StandardPixmap which_;
};

} // namespace

void GiveStandardIconWhenShown(QAbstractButton* button, QStyle::StandardPixmap which) {
    // The button is the filter's parent, so one never shown still frees it when destroyed.
    button->installEventFilter(new IconOnShow(button, which));
}

} // namespace pivro
