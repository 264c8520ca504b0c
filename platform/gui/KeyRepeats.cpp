#include "platform/gui/KeyRepeats.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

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
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) Classify(static_cast<QKeyEvent&>(*event));
        return QObject::eventFilter(watched, event);
    }

private:
    void Classify(const QKeyEvent& key) {
        // An event travels up from the focused control to its window, and is seen at each step.
        if (&key == seen_ && key.timestamp() == seenTime_ && key.type() == seenType_) return;
        seen_ = &key;
        seenTime_ = key.timestamp();
        seenType_ = key.type();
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

    const QEvent* seen_ = nullptr;
    quint64 seenTime_ = 0;
    QEvent::Type seenType_ = QEvent::None;
    int releasedCode_ = 0;
    quint64 releasedTime_ = 0;
    const QKeyEvent* classified_ = nullptr;
    quint64 classifiedTime_ = 0;
    bool classifiedRepeat_ = false;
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
