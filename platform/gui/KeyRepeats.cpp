#include "platform/gui/KeyRepeats.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>

namespace pivro {
namespace {

// A held key repeats every few tens of milliseconds after a delay of about half a second; a
// key seen down but silent for longer lost its release somewhere (released while another
// program had the focus), and its next press is a new one.
constexpr quint64 kRepeatWindowMs = 1000;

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
        else if (type == QEvent::ApplicationDeactivate) down_.clear();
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
            if (!key.isAutoRepeat()) down_.remove(code);
            releasedCode_ = code;
            releasedTime_ = key.timestamp();
            return;
        }
        const auto held = down_.constFind(code);
        // Events made up without a time (0) are judged by the toolkit's flag alone.
        const bool timed = key.timestamp() != 0;
        const bool stillDown = timed && held != down_.cend() && key.timestamp() - *held < kRepeatWindowMs;
        const bool pairedWithRelease = timed && code == releasedCode_ && key.timestamp() == releasedTime_;
        classified_ = &key;
        classifiedTime_ = key.timestamp();
        classifiedRepeat_ = key.isAutoRepeat() || stillDown || pairedWithRelease;
        down_.insert(code, key.timestamp());
    }

    QHash<int, quint64> down_;  // keys down, with the time of their last press or repeat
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
