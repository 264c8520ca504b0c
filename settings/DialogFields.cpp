#include "settings/DialogFields.h"

#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "settings/StrToInt.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace pivro {
namespace {

constexpr int kLastItem = 4;       // items "5" to "9"
constexpr int kSliderMax = 100;
constexpr std::string_view kLineEnd = "\r\n";

std::optional<std::int32_t> LineValue(const StringList& lines, int index) {
    if (index >= lines.Count()) return std::nullopt;
    return TryStrToInt(lines[index]);
}

} // namespace

int ItemIndexForValue(std::int32_t value) {
    // In 64 bits: value - 5 overflows 32 bits for the most negative value.
    const std::int64_t index = std::int64_t{value} - 5;
    return static_cast<int>(std::clamp<std::int64_t>(index, -1, kLastItem));
}

DialogFields DialogFieldsFromLines(const StringList& lines) {
    DialogFields fields;
    if (const auto columns = LineValue(lines, 0)) fields.ColumnIndex = ItemIndexForValue(*columns);
    if (const auto rows = LineValue(lines, 1)) fields.RowIndex = ItemIndexForValue(*rows);
    if (lines.Count() > 2) fields.QuestionCount = lines[2];
    if (const auto difficulty = LineValue(lines, 3)) fields.Difficulty = std::clamp(*difficulty, 0, kSliderMax);
    return fields;
}

DialogRefusal LinesFromDialogFields(const DialogFields& fields, StringList& lines) {
    lines.Clear();
    if (fields.ColumnIndex == -1) return DialogRefusal::NoColumnCount;
    lines.Add(std::to_string(fields.ColumnIndex + 5));
    if (fields.RowIndex == -1) return DialogRefusal::NoRowCount;
    lines.Add(std::to_string(fields.RowIndex + 5));
    const auto count = TryStrToInt(fields.QuestionCount);
    const std::string difficulty = std::to_string(fields.Difficulty);
    const std::size_t fileSize = lines[0].size() + lines[1].size() + fields.QuestionCount.size() + difficulty.size() +
                                 4 * kLineEnd.size();
    if (!count || *count < 1 || *count > 100 || fileSize > StringList::kMaxFileBytes)
        return DialogRefusal::BadQuestionCount;
    lines.Add(fields.QuestionCount);  // exactly as typed: " 12", "+12", "012" and "$C" are read back alike
    lines.Add(difficulty);
    return DialogRefusal::None;
}

DialogFields ReadDialogFields(StringList& lines, const std::string& path) {
    try {
        lines.LoadFromFile(path);
    } catch (const Exception&) {
        return {};
    }
    return DialogFieldsFromLines(lines);
}

} // namespace pivro
