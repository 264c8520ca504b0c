// A status line that only screen readers hear: what a window shows in pictures, or in labels
// the screen reader does not read again by itself, put in words and spoken as it changes.
// In the accessible tree it is a status bar holding one notification, neither of them shown
// on screen; each new text is announced as the notification appearing, which screen readers
// speak whatever has the keyboard focus, without the role's name inside a status bar.
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace pivro {

class SpokenStatus {
public:
    // window: the widget whose accessible interface lists StatusBar() among its children.
    explicit SpokenStatus(QWidget* window);
    ~SpokenStatus();
    SpokenStatus(const SpokenStatus&) = delete;
    SpokenStatus& operator=(const SpokenStatus&) = delete;

    // The status bar, to be offered as one of the window's accessible children.
    QAccessibleInterface* StatusBar() const;
    // The notification inside it, whose name is the last text said.
    QAccessibleInterface* Notification() const;
    // Sets the text and announces it, once per call, to the screen reader if one listens.
    void Say(const QString& text);
    const QString& Text() const { return text_; }
    // How many times a text has been said.
    int Announcements() const { return announcements_; }

private:
    QWidget* window_;
    QString text_;
    int announcements_ = 0;
    QAccessible::Id bar_;
    QAccessible::Id notification_;
};

} // namespace pivro
