#include "windows/SpokenStatus.h"

#include <QPointer>
#include <QWidget>

namespace pivro {
namespace {

// What the two elements share: no object of their own, nothing on screen, nothing to act on.
class UnshownElement : public QAccessibleInterface {
public:
    explicit UnshownElement(QWidget* window) : window_(window) {}
    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = true;  // never drawn: a review of the screen passes it by
        s.readOnly = true;
        return s;
    }

protected:
    QPointer<QWidget> window_;
};

class NotificationElement : public UnshownElement {
public:
    NotificationElement(QWidget* window, const SpokenStatus& status) : UnshownElement(window), status_(status) {}
    QAccessibleInterface* parent() const override { return status_.StatusBar(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? status_.Text() : QString(); }

private:
    const SpokenStatus& status_;
};

class StatusBarElement : public UnshownElement {
public:
    StatusBarElement(QWidget* window, const SpokenStatus& status) : UnshownElement(window), status_(status) {}
    QAccessibleInterface* parent() const override { return window_ ? QAccessible::queryAccessibleInterface(window_) : nullptr; }
    QAccessibleInterface* child(int index) const override { return index == 0 ? status_.Notification() : nullptr; }
    int childCount() const override { return 1; }
    int indexOfChild(const QAccessibleInterface* child) const override { return child && child == status_.Notification() ? 0 : -1; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QString text(QAccessible::Text) const override { return {}; }

private:
    const SpokenStatus& status_;
};

} // namespace

SpokenStatus::SpokenStatus(QWidget* window)
    : window_(window),
      bar_(QAccessible::registerAccessibleInterface(new StatusBarElement(window, *this))),
      notification_(QAccessible::registerAccessibleInterface(new NotificationElement(window, *this))) {}

SpokenStatus::~SpokenStatus() {
    QAccessible::deleteAccessibleInterface(notification_);
    QAccessible::deleteAccessibleInterface(bar_);
}

QAccessibleInterface* SpokenStatus::StatusBar() const { return QAccessible::accessibleInterface(bar_); }
QAccessibleInterface* SpokenStatus::Notification() const { return QAccessible::accessibleInterface(notification_); }

void SpokenStatus::Say(const QString& text) {
    text_ = text;
    ++announcements_;
    if (!QAccessible::isActive()) return;
    // The new name is told first: screen readers keep an element's name from the last time
    // they read it or heard it change (Orca 48 does, through the accessibility library's
    // cache), and would speak the notification with its old text. A name change of an element
    // without the focus is not spoken by itself.
    QAccessibleEvent renamed(Notification(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    // A notification that appears is spoken by its name: the bridge turns this into the
    // element's "showing" state being set.
    QAccessibleEvent shown(Notification(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace pivro
