// What the proposal field accepts: capitals A to Z (small letters a to z become capitals)
// and Backspace; everything else is dropped, typed or pasted.
#pragma once

#include <QValidator>
#include <optional>

namespace pivro {

// The character the field receives for a typed one, or nothing when it is dropped.
// Backspace (8) passes unchanged.
std::optional<QChar> FilterTypedChar(QChar typed);

// Pasted or otherwise inserted text: letters upper-cased, everything else removed.
QString FilterProposalText(const QString& text);

// Keeps the field's text filtered whatever way it arrives (paste from the menu, Shift+Insert,
// drag and drop).
class ProposalValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace pivro
