// The windows' fonts are asked for by the face names their text was laid out in ("MS Sans
// Serif", "Courier New"...), which free systems lack; each is drawn with the free face that
// keeps that face's widths, so that every machine lays the text out the same.
#pragma once

#include <QFont>
#include <QString>

namespace pivro {

// Maps those names to their free faces for the toolkit, at start-up, for the fonts made
// by name elsewhere (the board's letters).
void InstallFontSubstitutions();

// Reading the system's font configuration (its files, and the caches of every installed face)
// is most of the work of the first text drawn. Started on a thread of its own as the program
// starts, it is done while the toolkit connects to the display.
void ReadFontConfigurationAhead();
// Waits until that reading is done (returns at once if it was never started). Called before
// the toolkit first measures or draws text, which would otherwise read the configuration again.
void AwaitFontConfiguration();

// A font by face name and character height in pixels (the em size): one of those names gives
// its free face, asked for by its own name.
enum class FontWeight { Normal, Bold };
QFont PixelFont(const QString& family, int pixelHeight, FontWeight weight = FontWeight::Normal);

// As PixelFont, for text broken into lines by hand to fit the "MS Sans Serif" bitmap face's
// measure: the free face mapped to that name runs a little wider at large sizes, so it is
// drawn narrower by the difference and the lines fit again.
QFont PixelFontForHandBrokenLines(const QString& family, int pixelHeight);

// "MS Sans Serif", 11 pixels: the windows' default font.
QFont DefaultWindowFont();

// Loads the face of the font and its measures into the toolkit's cache for this thread, so that
// the first text measured or drawn in it does not wait for that (a millisecond or two a face).
void LoadFont(const QFont& font);

} // namespace pivro
