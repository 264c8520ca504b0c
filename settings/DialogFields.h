// What the settings dialog shows for the settings file, and what its OK makes of the
// controls: each setting mapped to its control's value and back, without any widget, so the
// mapping can be checked on its own.
#pragma once

#include "base/GameParameters.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <string>

namespace pivro {

class StringList;

// The item a radio group of "5".."9" shows for a stored value: value - 5 clamped to -1..4,
// worked out without overflow, so -2147483648 selects nothing.
int ItemIndexForValue(std::int32_t value);

struct DialogFields {
    int ColumnIndex = ItemIndexForValue(kWordLengthSetting.Default); // the columns group's item: -1 for none, 0..4 for "5".."9"
    int RowIndex = ItemIndexForValue(kRowCountSetting.Default);      // the rows group's item, the same way
    std::string QuestionCount = std::to_string(kQuestionCountSetting.Default); // the count field's text, single-byte, as stored
    int Difficulty = kDifficultySetting.Default;                     // the difficulty slider's position, 0..100
    bool operator==(const DialogFields&) const = default;
};

// The controls for what the file holds. A setting the file does not hold gives that control's
// fallback alone (the defaults of DialogFields); the question count shows the line as stored,
// whether or not it is a number.
DialogFields DialogFieldsFrom(const StoredSettings& stored);

// Why OK refuses the controls' values, in the order it checks them.
// QuestionCountTooLong: a count in range, but written with so many characters that the file
// would be larger than the reader reads.
enum class DialogRefusal { None, NoColumnCount, NoRowCount, BadQuestionCount, QuestionCountTooLong };

// The error notice's text for a refusal (none for None), and for a file that could not be saved.
const char* RefusalText(DialogRefusal refusal);
extern const char* const kNotSavedText;

// What OK makes of the controls' values, without the widgets: lines is cleared, then gets line
// 1 once the column count is checked, line 2 once the row count is, then lines 3 (the count
// exactly as typed) and 4; the first refusal ends it. A question count is accepted when
// StrToInt reads it as 1..100 (BadQuestionCount otherwise) and the four lines, saved, make a
// file the reader still reads (at most StringList::kMaxFileBytes; QuestionCountTooLong
// otherwise): whatever OK saves, the next game reads back.
DialogRefusal LinesFromDialogFields(const DialogFields& fields, StringList& lines);

// Loads the file into lines and maps it; a file that cannot be read gives every fallback.
DialogFields ReadDialogFields(StringList& lines, const std::string& path);

} // namespace pivro
