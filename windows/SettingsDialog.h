// The settings dialog. At each opening its controls show the session's settings file; OK
// hands their values to the session, which checks them and writes the file.
#pragma once

#include "windows/Controls.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pivro {

class HelpWindow;
class RadioGroup;
class Session;
class Slider;

class SettingsDialog : public PlainKeysDialog {
    Q_OBJECT
public:
    // The settings of session are shown and changed in it. opener: the window that opens it,
    // which it stays above.
    explicit SettingsDialog(Session& session, QWidget* opener = nullptr);
    int ShowModal();
    // The help window "Aide" opens.
    void SetHelpWindow(HelpWindow& help) { help_ = &help; }

public slots:
    void FillFromFile();
    void ShowDifficulty();
    void SaveAndClose();
    void ShowHelp();

private:
    // Each has its name as its object name, by which the tests find it (findChild).
    RadioGroup* ColumnsGroup;
    RadioGroup* RowsGroup;
    QLabel* QuestionsLabel;
    QLineEdit* QuestionCountField;
    QPushButton* HelpButton;
    QLabel* DifficultyLabel;
    QLabel* DifficultyValue;
    Slider* DifficultySlider;
    QLabel* BeginnerLabel;
    QLabel* MediumLabel;
    QLabel* ExpertLabel;
    QPushButton* OkButton;

    Session& session_;
    HelpWindow* help_ = nullptr;
};

} // namespace pivro
