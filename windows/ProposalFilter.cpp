#include "windows/ProposalFilter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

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

bool IsEditingKey(int key) {
    switch (key) {
    case Qt::Key_Backspace: case Qt::Key_Delete: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_PageUp: case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

ProposalKeyUse ProposalKeyUseOf(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return ProposalKeyUse::Submit;
    // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and the other Ctrl+letters type control characters, which
    // the filter drops, so those shortcuts do nothing in the field; nor does undo. Shift+Insert,
    // Ctrl+Insert and Shift+Delete type nothing and work as usual: a paste goes through the
    // field's validator, the same filter as typed letters.
    const bool controlLetter = (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                               event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z;
    if (controlLetter || event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo))
        return ProposalKeyUse::Dropped;
    // Ctrl+Backspace types a control character (DEL) too, rather than deleting a word.
    if (event.key() == Qt::Key_Backspace && (event.modifiers() & Qt::ControlModifier)) return ProposalKeyUse::Dropped;
    // Pasting an empty clipboard leaves the field alone, selection included.
    if (event.matches(QKeySequence::Paste) && QGuiApplication::clipboard()->text().isEmpty()) return ProposalKeyUse::Dropped;
    if (IsEditingKey(event.key())) return ProposalKeyUse::FieldHandles;
    if (event.text().isEmpty()) return ProposalKeyUse::FieldHandles;  // keys that type nothing
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return ProposalKeyUse::Dropped;
    return ProposalKeyUse::Types;
}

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
