// The notices as real modal dialogs: title, icon, sound, text and a single "OK".
#pragma once

#include "base/Notices.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace pivro {

// One notice. "OK" is both the default and the cancel button: Enter, Esc and the close
// box all close it.
class NoticeDialog : public QDialog {
    Q_OBJECT
public:
    explicit NoticeDialog(const Notice& notice, QWidget* parent = nullptr);

protected:
    // A key held down since before the notice opened (the Enter that submitted a proposal)
    // repeats: those repeats are not the player's answer to the notice, and are ignored.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class DialogNotices : public Notices {
public:
    // True once a fatal error has asked the program to quit.
    bool TerminationRequested() const { return terminationRequested_; }

protected:
    void Present(const Notice& notice) override;
    // Queued, so it is taken when control is back in an event loop: a modal loop running
    // then ends, and so does the main loop, even if it has not started yet.
    void RequestTermination() override;

private:
    bool terminationRequested_ = false;
};

} // namespace pivro
