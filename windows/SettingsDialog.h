// The settings dialog. It fills its controls from the settings file at each opening
// and, on OK, checks the entries and writes the file.
#pragma once

#include "windows/Controls.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pivro {

class HelpWindow;
class Notices;
class RadioGroup;
class StringList;
class Slider;

class SettingsDialog : public PlainKeysDialog {
    Q_OBJECT
public:
    // lines and path: the shared SettingsLines and SettingsPath.
    // opener: the window that opens it, which it stays above.
    SettingsDialog(Notices& notices, StringList& lines, const std::string& path, QWidget* opener = nullptr);
    int ShowModal();
    // The help window "Aide" opens.
    void SetHelpWindow(HelpWindow& help) { help_ = &help; }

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

public slots:
    void FillFromFile();
    void ShowDifficulty();
    void SaveAndClose();
    void ShowHelp();

private:
    Notices& notices_;
    StringList& lines_;
    const std::string& path_;
    HelpWindow* help_ = nullptr;
};

} // namespace pivro
