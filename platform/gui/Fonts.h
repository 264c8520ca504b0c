// The window fonts are named by their classic Windows faces; each is mapped once, at
// start-up, to a metric-compatible free face so that every machine draws the same.
#pragma once

#include <QFont>
#include <QString>

namespace pivro {

void InstallFontSubstitutions();

// A font by face name and character height in pixels (the em size).
QFont PixelFont(const QString& family, int pixelHeight, bool bold = false);

// "MS Sans Serif", 11 pixels: the windows' default font.
QFont DefaultWindowFont();

} // namespace pivro
