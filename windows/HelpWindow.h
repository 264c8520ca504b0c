// The help window on the difficulty, opened from the settings dialog.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace pivro {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // opener: the window that opens it, which it stays above.
    explicit HelpWindow(QWidget* opener = nullptr);
    int ShowModal();

    QPlainTextEdit* HelpText;
    QPushButton* CloseButton;

    static const char* const kHelpText;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace pivro
