// The main window. Its creation loads the program's data; "Commencer" plays a game,
// "Paramètres" opens the settings.
#pragma once

#include "base/GameParameters.h"
#include "platform/Random.h"
#include "platform/StringList.h"
#include "words/WordLists.h"

#include <QImage>
#include <QWidget>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace pivro {

class Notices;
class ResourceLookup;

// What the main window's creation loads and the other windows use.
struct ProgramData {
    GameParameters Parameters;
    std::string SettingsPath;
    std::unique_ptr<StringList> SettingsLines;
    WordLists Lists;
    std::unique_ptr<SeededRandom> Random;
    QImage ArrowBitmap;       // drawn with the colour of its bottom-left pixel transparent
    QImage BackgroundBitmap;  // the board's tile
};

class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow(const ResourceLookup& words, Notices& notices);
    ~MainWindow() override;

    ProgramData& Data() { return data_; }

    QLabel* Banner;
    QLabel* Illustration;
    QLabel* VersionLabel;
    QPushButton* SettingsButton;
    QPushButton* StartButton;

public slots:
    void OpenSettings();
    void PlayGame();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadData(const ResourceLookup& words);
    void ReleaseData();

    Notices& notices_;
    ProgramData data_;
};

extern MainWindow* Form1;

} // namespace pivro
