#include "settings/SettingsFile.h"

#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "settings/StrToInt.h"

namespace pivro {
namespace {

std::int32_t LineOr(const StringList& lines, int index, std::int32_t fallback) {
    if (index >= lines.Count()) return fallback;
    return TryStrToInt(lines[index]).value_or(fallback);
}

std::int32_t BoardSizeOr(const StringList& lines, int index, std::int32_t fallback) {
    const std::int32_t value = LineOr(lines, index, fallback);
    return value >= 5 && value <= 9 ? value : fallback;
}

} // namespace

GameParameters ReadSettingsFile(StringList& lines, const std::string& path) {
    const GameParameters defaults;
    try {
        lines.LoadFromFile(path);
    } catch (const Exception&) {
        return defaults;
    }
    return ParametersFromLines(lines);
}

GameParameters ParametersFromLines(const StringList& lines) {
    const GameParameters defaults;
    GameParameters p;
    p.WordLength = BoardSizeOr(lines, 0, defaults.WordLength);
    p.RowCount = BoardSizeOr(lines, 1, defaults.RowCount);
    p.QuestionCount = LineOr(lines, 2, defaults.QuestionCount);
    p.Difficulty = LineOr(lines, 3, defaults.Difficulty);
    return p;
}

} // namespace pivro
