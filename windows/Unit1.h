// Unit1: the main window. Its creation loads the program's data; "Commencer" plays a game,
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
    std::unique_ptr<TStringList> SettingsLines;
    WordLists Lists;
    std::unique_ptr<SeededRandom> Random;
    QImage ArrowBitmap;       // drawn with the colour of its bottom-left pixel transparent
    QImage BackgroundBitmap;  // the board's tile
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(const ResourceLookup& words, Notices& notices);
    ~TForm1() override;

    ProgramData& Data() { return data_; }

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;
    QPushButton* Button2;
    QPushButton* Button3;

public slots:
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate(const ResourceLookup& words);
    void FormDestroy();

    Notices& notices_;
    ProgramData data_;
};

extern TForm1* Form1;

} // namespace pivro
