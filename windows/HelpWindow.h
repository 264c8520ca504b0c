// The help window on the difficulty, opened from the settings dialog.
#pragma once

#include "windows/Controls.h"

class QTextEdit;
class QPushButton;

namespace pivro {

class HelpWindow : public PlainKeysDialog {
    Q_OBJECT
public:
    // opener: the window that opens it, which it stays above.
    explicit HelpWindow(QWidget* opener = nullptr);
    int ShowModal();

    static const char* const kHelpText;

private:
    // Each has its name as its object name, by which the tests find it (findChild).
    QTextEdit* HelpText;
    QPushButton* CloseButton;
};

} // namespace pivro
