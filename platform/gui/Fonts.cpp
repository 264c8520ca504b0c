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

// Liberation Sans keeps Arial's widths, a little wider than the bitmap face's large sizes:
// the help text, broken where a box of its size wrapped it, has lines of up to 626 px in
// it at 24 px, where the box leaves 622. Narrowed by 4 % they fit, with room to spare for
// differences in hinting.
constexpr int kSansSerifStretch = 96;

QFont PixelFontAtOriginalMeasure(const QString& family, int pixelHeight) {
    QFont font = PixelFont(family, pixelHeight);
    if (family == "MS Sans Serif") font.setStretch(kSansSerifStretch);
    return font;
}

QFont DefaultWindowFont() { return PixelFont("MS Sans Serif", 11); }

} // namespace pivro
