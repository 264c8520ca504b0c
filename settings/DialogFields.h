// What the settings dialog shows for the settings file, and what its OK makes of the
// controls: each setting mapped to its control's value and back, without any widget, so the
// mapping can be checked on its own.
#pragma once

#include "base/GameParameters.h"
#include "platform/StringList.h"
#include "settings/SettingsFile.h"

#include <cstdint>
#include <string>

namespace pivro {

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
std::string RefusalText(DialogRefusal refusal);
extern const char* const kNotSavedText;

// OK's checks of the controls' values, in their order; the first that fails is the refusal. A
// question count is accepted when StrToInt reads it as 1..100 (BadQuestionCount otherwise) and
// the four lines, saved, make a file the reader still reads (at most kMaxSettingsFileBytes;
// QuestionCountTooLong otherwise): whatever OK saves, the next game reads back.
DialogRefusal CheckDialogFields(const DialogFields& fields);

// The lines OK saves for values CheckDialogFields accepts: the column count, the row count, the
// question count exactly as typed, the difficulty.
StringList LinesFromDialogFields(const DialogFields& fields);

// Writes the lines of accepted values to the file at path (StringList::SaveToFile); false when
// it could not be written.
bool SaveDialogFields(const DialogFields& fields, const std::string& path);

// Reads the file at path and maps it; a file that cannot be read gives every fallback.
DialogFields ReadDialogFields(const std::string& path);

} // namespace pivro
