#include "platform/gui/Fonts.h"

namespace pivro {

void InstallFontSubstitutions() {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Courier New", "Liberation Mono");
    QFont::insertSubstitution("Courrier New", "Liberation Mono");  // the board's spelling
    QFont::insertSubstitution("Times New Roman", "Liberation Serif");
    QFont::insertSubstitution("Comic Sans MS", "Comic Neue");
}

QFont PixelFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    font.setBold(bold);
    return font;
}

QFont DefaultWindowFont() { return PixelFont("MS Sans Serif", 11); }

} // namespace pivro
