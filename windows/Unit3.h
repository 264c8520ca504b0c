// Unit3: the help window on the difficulty, opened from the settings dialog.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace pivro {

class TForm3 : public QDialog {
    Q_OBJECT
public:
    // opener: the window that opens it, which it stays above.
    explicit TForm3(QWidget* opener = nullptr);
    int ShowModal();

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;

    static const char* const kHelpText;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

extern TForm3* Form3;

} // namespace pivro
