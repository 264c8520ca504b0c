// What the settings dialog shows for the settings file: each line mapped to its control's
// value, without any widget, so the mapping can be checked on its own.
#pragma once

#include <cstdint>
#include <string>

namespace pivro {

class StringList;

struct DialogFields {
    int ColumnIndex = 1;              // the columns group's item: -1 for none, 0..4 for "5".."9"
    int RowIndex = 2;                 // the rows group's item, the same way
    std::string QuestionCount = "10"; // the question count field's text, single-byte, exactly as stored
    int Difficulty = 50;              // the difficulty slider's position, 0..100
    bool operator==(const DialogFields&) const = default;
};

// The item a radio group of "5".."9" shows for a stored value: value - 5 clamped to -1..4,
// worked out without overflow, so -2147483648 selects nothing.
int ItemIndexForValue(std::int32_t value);

// The controls for lines already read. A missing line, or for lines 1, 2 and 4 one that is not
// an integer, gives that control's fallback alone (the defaults of DialogFields); lines after
// the fourth are ignored.
DialogFields DialogFieldsFromLines(const StringList& lines);

// Why OK refuses the controls' values, in the order it checks them.
enum class DialogRefusal { None, NoColumnCount, NoRowCount, BadQuestionCount };

// What OK makes of the controls' values, without the widgets: lines is cleared, then gets line
// 1 once the column count is checked, line 2 once the row count is, then lines 3 (the count
// exactly as typed) and 4; the first refusal ends it. A question count is accepted when
// StrToInt reads it as 1..100 and the four lines, saved, make a file the reader still reads
// (at most StringList::kMaxFileBytes): whatever OK saves, the next game reads back.
DialogRefusal LinesFromDialogFields(const DialogFields& fields, StringList& lines);

// Loads the file into lines and maps it; a file that cannot be read gives every fallback.
DialogFields ReadDialogFields(StringList& lines, const std::string& path);

} // namespace pivro
