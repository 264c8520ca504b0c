/*
 * Maps stored settings to the dialog's control values, and control values back to the file's four
 * lines. Opening the dialog runs ReadStoredSettings, then DialogFieldsFrom. For OK,
 * CheckDialogFields has to accept the fields before SaveDialogFields is called, because saving
 * checks no value itself. Nothing is kept between calls.
 */
#include "settings/DialogFields.h"

#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "settings/StrToInt.h"

#include <algorithm>
#include <string_view>

namespace pivro {
namespace {

constexpr int kNoItem = -1;
constexpr int kLastItem = kMaxBoardSide - kMinBoardSide;  // items "5" to "9"

} // namespace

int ItemIndexForValue(std::int32_t value) {
    // In 64 bits: value - 5 overflows 32 bits for the most negative value.
    const std::int64_t index = std::int64_t{value} - kMinBoardSide;
    // A stored 4 gives -1, no item; a stored 12 gives 7, cut to 4, so the dialog shows "9" where
    // GameParametersFrom would take the default.
    return static_cast<int>(std::clamp<std::int64_t>(index, kNoItem, kLastItem));
}

DialogFields DialogFieldsFrom(const StoredSettings& stored) {
    DialogFields fields;
    // A setting that is absent leaves the field's own initializer standing, so one bad line does
    // not disturb the other controls.
    if (stored.Columns) fields.ColumnIndex = ItemIndexForValue(*stored.Columns);
    if (stored.Rows) fields.RowIndex = ItemIndexForValue(*stored.Rows);
    if (stored.QuestionCountText) fields.QuestionCount = *stored.QuestionCountText;
    // The slider gets a position within its range: a stored 150 shows as 100, though a game would
    // be given 150.
    if (stored.Difficulty) fields.Difficulty = std::clamp(*stored.Difficulty, kDifficultySetting.Min, kDifficultySetting.Max);
    return fields;
}

DialogRefusal CheckDialogFields(const DialogFields& fields) {
    if (fields.ColumnIndex == kNoItem) return DialogRefusal::NoColumnCount;
    if (fields.RowIndex == kNoItem) return DialogRefusal::NoRowCount;
    const auto count = StrToInt(fields.QuestionCount);
    // The empty result is tested first, since the comparisons dereference count.
    if (!count || *count < kQuestionCountSetting.Min || *count > kQuestionCountSetting.Max)
        return DialogRefusal::BadQuestionCount;
    // A count in range written with so many leading zeros or blanks that the file would be
    // past what the reader reads.
    if (LinesFromDialogFields(fields).Text().size() > kMaxSettingsFileBytes) return DialogRefusal::QuestionCountTooLong;
    return DialogRefusal::None;
}

StringList LinesFromDialogFields(const DialogFields& fields) {
    StringList lines;
    // Undoes ItemIndexForValue: item 1 is written as "6". Item -1 would be written as "4", which
    // CheckDialogFields rules out beforehand.
    lines.Add(std::to_string(fields.ColumnIndex + kMinBoardSide));
    lines.Add(std::to_string(fields.RowIndex + kMinBoardSide));
    lines.Add(fields.QuestionCount);  // exactly as typed: " 12", "+12", "012" and "$C" are read back alike
    lines.Add(std::to_string(fields.Difficulty));
    return lines;
}

bool SaveDialogFields(const DialogFields& fields, const std::string& path) {
    try {
        LinesFromDialogFields(fields).SaveToFile(path);
    } catch (const Exception&) {
        // Only Exception becomes false; an exception of another type goes on to the caller.
        return false;
    }
    return true;
}

std::string RefusalText(DialogRefusal refusal) {
    switch (refusal) {
    case DialogRefusal::NoColumnCount: return "Vous n'avez pas coché de nombre de colonnes !";
    case DialogRefusal::NoRowCount: return "Vous n'avez pas coché de nombre de lignes !";
    case DialogRefusal::BadQuestionCount:  // the range OK accepts, as declared
        return "Le nombre de question doit être un nombre entre " + std::to_string(kQuestionCountSetting.Min) + " et " +
               std::to_string(kQuestionCountSetting.Max) + " !";
    case DialogRefusal::QuestionCountTooLong: return "Le nombre de question est trop long pour être enregistré !";
    case DialogRefusal::None: break;
    }
    // None leaves the switch and ends here.
    return "";
}

const char* const kNotSavedText = "Impossible d'enregistrer les paramètres !";

DialogFields ReadDialogFields(const std::string& path) {
    return DialogFieldsFrom(ReadStoredSettings(path));
}

} // namespace pivro
