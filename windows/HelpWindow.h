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

    QTextEdit* HelpText;
    QPushButton* CloseButton;

    static const char* const kHelpText;
};

} // namespace pivro
