/*
 * Turns typed or inserted characters into the unaccented capitals the proposal field holds. A
 * character passes the A to Z tests, then accent folding, then the two ligatures, and comes out as
 * one capital, two, or nothing. The text filter repeats this along a string, leaving Backspace
 * out, and the validator rewrites the field's content with the result.
 */
#include "windows/ProposalFilter.h"

namespace pivro {
namespace {

// The capital without accent for an accented Latin letter of French, either case; 0 for any
// other character.
char16_t FoldAccent(char16_t u) {
    switch (u) {
    case u'à': case u'â': case u'ä': case u'À': case u'Â': case u'Ä': return u'A';
    case u'ç': case u'Ç': return u'C';
    case u'é': case u'è': case u'ê': case u'ë': case u'É': case u'È': case u'Ê': case u'Ë': return u'E';
    case u'î': case u'ï': case u'Î': case u'Ï': return u'I';
    case u'ô': case u'ö': case u'Ô': case u'Ö': return u'O';
    case u'ù': case u'û': case u'ü': case u'Ù': case u'Û': case u'Ü': return u'U';
    case u'ÿ': case u'Ÿ': return u'Y';
    default: return 0;
    }
}

} // namespace

QString FilterTypedChar(QChar typed) {
    const char16_t u = typed.unicode();
    if (u >= u'a' && u <= u'z') return QChar(static_cast<char16_t>(u - u'a' + u'A'));
    if ((u >= u'A' && u <= u'Z') || u == kBackspace) return typed;
    if (const char16_t folded = FoldAccent(u)) return QChar(folded);
    if (u == u'œ' || u == u'Œ') return QStringLiteral("OE");
    if (u == u'æ' || u == u'Æ') return QStringLiteral("AE");
    return {};
}

QString FilterProposalText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar ch : text)
        if (ch.unicode() != kBackspace) out += FilterTypedChar(ch);
    return out;
}

// The input is corrected rather than refused, so the state is always Acceptable. With "aé1b" and
// the cursor at 3, the part before it becomes "AE", which puts the cursor at 2 in "AEB".
QValidator::State ProposalValidator::validate(QString& input, int& pos) const {
    // The cursor keeps its place among the characters that stay.
    const QString before = FilterProposalText(input.left(pos));
    input = FilterProposalText(input);
    pos = static_cast<int>(before.size());
    return Acceptable;
}

} // namespace pivro
