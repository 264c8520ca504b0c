// What the main window's creation loads and the other windows use.
#pragma once

#include "base/GameParameters.h"
#include "platform/Random.h"
#include "platform/StringList.h"
#include "words/WordLists.h"

#include <QImage>
#include <memory>
#include <string>

namespace pivro {

struct ProgramData {
    GameParameters Parameters;
    std::string SettingsPath;
    std::unique_ptr<StringList> SettingsLines;
    WordLists Lists;
    std::unique_ptr<SeededRandom> Random;
    QImage ArrowBitmap;       // drawn with the colour of its bottom-left pixel transparent
    QImage BackgroundBitmap;  // the board's tile
};

} // namespace pivro
