#include "platform/gui/KeyRepeats.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <map>

namespace pivro {
namespace {

class KeyRepeatWatcher : public QObject {
public:
    using QObject::QObject;

    bool IsRepeat(const QKeyEvent& press) const {
        return &press == classified_ && press.timestamp() == classifiedTime_ ? classifiedRepeat_ : press.isAutoRepeat();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            Classify(key);
            if (watched->isWidgetType()) {
                NoteFirstReceiver(key, static_cast<QWidget*>(watched));
                if (qobject_cast<QAbstractButton*>(watched) && HeldFromElsewhere(key, watched)) return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Classify(const QKeyEvent& key) {
        // An event travels up from the focused control to its window, and is seen at each step.
        if (&key == seen_ && key.timestamp() == seenTime_ && key.type() == seenType_) return;
        seen_ = &key;
        seenTime_ = key.timestamp();
        seenType_ = key.type();
        receiverPending_ = true;
        const int code = key.key();
        if (key.type() == QEvent::KeyRelease) {
            releasedCode_ = code;
            releasedTime_ = key.timestamp();
            return;
        }
        // Events made up without a time (0) are judged by the toolkit's flag alone.
        const bool pairedWithRelease = key.timestamp() != 0 && code == releasedCode_ && key.timestamp() == releasedTime_;
        classified_ = &key;
        classifiedTime_ = key.timestamp();
        classifiedRepeat_ = key.isAutoRepeat() || pairedWithRelease;
    }

    // The control a new press goes to: the first widget that sees it (the window's own object
    // sees it before, and the parents after, when the control leaves it to them).
    void NoteFirstReceiver(const QKeyEvent& key, QWidget* widget) {
        if (!receiverPending_) return;
        receiverPending_ = false;
        if (key.type() == QEvent::KeyPress && !IsRepeat(key)) pressedOn_[key.key()] = widget;
    }

    // A button acts once per press of its own: it ignores every repeat, and the release of a
    // key that was pressed while another control had the focus (Space clicks on release).
    bool HeldFromElsewhere(const QKeyEvent& key, const QObject* button) const {
        if (key.type() == QEvent::KeyPress) return IsRepeat(key);
        const auto found = pressedOn_.find(key.key());
        return found == pressedOn_.end() || found->second.data() != button;
    }

    const QEvent* seen_ = nullptr;
    quint64 seenTime_ = 0;
    QEvent::Type seenType_ = QEvent::None;
    int releasedCode_ = 0;
    quint64 releasedTime_ = 0;
    const QKeyEvent* classified_ = nullptr;
    quint64 classifiedTime_ = 0;
    bool classifiedRepeat_ = false;
    bool receiverPending_ = false;
    std::map<int, QPointer<QWidget>> pressedOn_;  // by key code: where its last new press went
};

QPointer<KeyRepeatWatcher> watcher;

} // namespace

void WatchKeyRepeats() {
    if (watcher || !QCoreApplication::instance()) return;
    watcher = new KeyRepeatWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

bool IsKeyRepeat(const QKeyEvent& press) { return watcher ? watcher->IsRepeat(press) : press.isAutoRepeat(); }

} // namespace pivro
