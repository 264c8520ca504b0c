#include "windows/ProposalFilter.h"

namespace pivro {

std::optional<QChar> FilterTypedChar(QChar typed) {
    const char16_t u = typed.unicode();
    if (u >= u'a' && u <= u'z') return QChar(static_cast<char16_t>(u - u'a' + u'A'));
    if ((u >= u'A' && u <= u'Z') || u == 8) return typed;
    return std::nullopt;
}

QString FilterProposalText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        if (ch.unicode() == 8) continue;
        if (const auto kept = FilterTypedChar(ch)) out += *kept;
    }
    return out;
}

QValidator::State ProposalValidator::validate(QString& input, int& pos) const {
    // The cursor keeps its place among the characters that stay.
    const QString before = FilterProposalText(input.left(pos));
    input = FilterProposalText(input);
    pos = static_cast<int>(before.size());
    return Acceptable;
}

} // namespace pivro
