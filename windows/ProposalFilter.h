// What the proposal field accepts: capitals A to Z and Backspace, and which keys it takes at
// all (ProposalKeyUseOf). Small letters become capitals, and the accented letters a French
// keyboard types (é, è, à, ç, ù, ê...) become the capital without its accent, Œ and Æ two
// capitals, since the answers are written without accents. Everything else is dropped, typed
// or pasted.
#pragma once

#include <QString>
#include <QValidator>

class QKeyEvent;

namespace pivro {

// The character a Backspace key types, which the field lets through to delete the last letter.
constexpr char16_t kBackspace = u'\b';

// What the field receives for a typed character: one capital, two for a ligature, Backspace
// unchanged, or nothing when the character is dropped.
QString FilterTypedChar(QChar typed);

// Pasted or otherwise inserted text: every character through the same filter, Backspace
// removed.
QString FilterProposalText(const QString& text);

// What the field makes of a key pressed in it: Enter and Return submit the proposal; keys the
// field edits with (Backspace, Delete, arrows, Home, End, Tab, a paste of text by
// Shift+Insert) and keys that type nothing go to the field; a key that types is filtered
// (FilterProposalText) and inserted; the shortcuts of a line edit that would change the text
// otherwise (Ctrl+letters, undo, redo, Ctrl+Backspace, a paste of an empty clipboard) and
// any other Ctrl or Meta key are dropped.
enum class ProposalKeyUse { Submit, FieldHandles, Types, Dropped };
ProposalKeyUse ProposalKeyUseOf(const QKeyEvent& event);

// Keeps the field's text filtered whatever way it arrives (paste from the menu, Shift+Insert,
// drag and drop, a dead key composed by the input method).
class ProposalValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace pivro
