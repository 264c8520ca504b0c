// Unit6: the settings dialog. It fills its controls from the settings file at each opening
// and, on OK, checks the entries and writes the file.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pivro {

class Notices;
class TRadioGroup;
class TStringList;
class TTrackBar;

class TForm6 : public QDialog {
    Q_OBJECT
public:
    // lines and path: the shared SettingsLines and SettingsPath.
    // opener: the window that opens it, which it stays above.
    TForm6(Notices& notices, TStringList& lines, const std::string& path, QWidget* opener = nullptr);
    int ShowModal();

    TRadioGroup* RadioGroup4;
    TRadioGroup* RadioGroup5;
    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QLabel* Label2;
    QLabel* Label6;
    TTrackBar* TrackBar1;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label4;
    QPushButton* Button1;

public slots:
    void FormShow();
    void TrackBar1Change();
    void Button1Click();
    void BitBtn1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Notices& notices_;
    TStringList& lines_;
    const std::string& path_;
};

extern TForm6* Form6;

} // namespace pivro
