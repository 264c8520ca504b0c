#include "platform/gui/Text.h"

namespace pivro {

QString FromSingleByte(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToSingleByte(const QString& text) {
    return text.toLatin1().toStdString();
}

} // namespace pivro
