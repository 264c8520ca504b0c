/*
 * Loads the settings file into optional values, then makes game parameters of them. The stored
 * values keep numbers that are out of range, so that the dialog and the game can each apply their
 * own limits. A failed load and an empty file both give nothing set, hence every default.
 */
#include "settings/SettingsFile.h"

#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "settings/StrToInt.h"

namespace pivro {
namespace {

// Positions from 0, which must match the order in which LinesFromDialogFields adds its lines.
enum Line { kColumnsLine, kRowsLine, kQuestionCountLine, kDifficultyLine };

std::optional<std::int32_t> LineValue(const StringList& lines, int index) {
    if (index >= lines.Count()) return std::nullopt;
    return StrToInt(lines[index]);
}

std::int32_t InRangeOr(std::optional<std::int32_t> value, const SettingRange& range) {
    // Both bounds are accepted; a value outside gives the default, not the nearest bound.
    return value && *value >= range.Min && *value <= range.Max ? *value : range.Default;
}

StoredSettings StoredSettingsFromLines(const StringList& lines) {
    StoredSettings stored;
    stored.Columns = LineValue(lines, kColumnsLine);
    stored.Rows = LineValue(lines, kRowsLine);
    stored.QuestionCount = LineValue(lines, kQuestionCountLine);
    stored.Difficulty = LineValue(lines, kDifficultyLine);
    // Needs at least three lines. The text is kept even when StrToInt refuses it, so "abc" still
    // reaches the dialog.
    if (lines.Count() > kQuestionCountLine) stored.QuestionCountText = lines[kQuestionCountLine];
    return stored;
}

} // namespace

StoredSettings ReadStoredSettings(const std::string& path) {
    StringList lines;
    try {
        lines.LoadFromFile(path, kMaxSettingsFileBytes);
    } catch (const Exception&) {
        return {};
    }
    return StoredSettingsFromLines(lines);
}

GameParameters GameParametersFrom(const StoredSettings& stored) {
    GameParameters p;
    p.WordLength = InRangeOr(stored.Columns, kWordLengthSetting);
    p.RowCount = InRangeOr(stored.Rows, kRowCountSetting);
    p.QuestionCount = stored.QuestionCount.value_or(kQuestionCountSetting.Default);
    p.Difficulty = stored.Difficulty.value_or(kDifficultySetting.Default);
    return p;
}

GameParameters ReadSettingsFile(const std::string& path) {
    return GameParametersFrom(ReadStoredSettings(path));
}

} // namespace pivro
