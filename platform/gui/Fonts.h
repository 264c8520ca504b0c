// The window fonts are named by their classic Windows faces; each is mapped once, at
// start-up, to a metric-compatible free face so that every machine draws the same.
#pragma once

#include <QFont>
#include <QString>

namespace pivro {

void InstallFontSubstitutions();

// A font by face name and character height in pixels (the em size).
QFont PixelFont(const QString& family, int pixelHeight, bool bold = false);

// As PixelFont, for text broken into lines by hand to fit the "MS Sans Serif" bitmap face's
// measure: the free face mapped to that name runs a little wider at large sizes, so it is
// drawn narrower by the difference and the lines fit again.
QFont PixelFontAtOriginalMeasure(const QString& family, int pixelHeight);

// "MS Sans Serif", 11 pixels: the windows' default font.
QFont DefaultWindowFont();

} // namespace pivro
