// The four game parameters, set from the settings file at every game start, each declared
// once with its default and the range the settings dialog offers.
#pragma once

#include <cstdint>

namespace pivro {

struct SettingRange {
    std::int32_t Default;
    std::int32_t Min;
    std::int32_t Max;
};

// A board has 5 to 9 columns, one for each letter of the word, and 5 to 9 rows, one for each
// proposal; the word lists hold words of those lengths. The settings file's reader keeps a
// board side only inside that range.
constexpr std::int32_t kMinBoardSide = 5;
constexpr std::int32_t kMaxBoardSide = 9;
constexpr SettingRange kWordLengthSetting{6, kMinBoardSide, kMaxBoardSide};
constexpr SettingRange kRowCountSetting{7, kMinBoardSide, kMaxBoardSide};
// The dialog's OK accepts 1 to 100 questions and its slider goes from 0 to 100 %; the reader
// takes any integer for both (0 questions ends a game at once, a negative count never does).
constexpr SettingRange kQuestionCountSetting{10, 1, 100};
constexpr SettingRange kDifficultySetting{50, 0, 100};

struct GameParameters {
    std::int32_t WordLength = kWordLengthSetting.Default;       // letters per word and columns of the board
    std::int32_t RowCount = kRowCountSetting.Default;           // proposals per question and rows of the board
    std::int32_t QuestionCount = kQuestionCountSetting.Default; // questions per game
    std::int32_t Difficulty = kDifficultySetting.Default;       // percent chance of a word from the expert list
    bool operator==(const GameParameters&) const = default;
};

} // namespace pivro
