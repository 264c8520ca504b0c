#include "platform/gui/Fonts.h"

#include "platform/Threads.h"

#include <QFontMetrics>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace pivro {
namespace {

struct FreeFaceFor {
    const char* named;
    const char* free;
};

// Each face name the program asks for and the metric-compatible free face drawn in its place.
constexpr FreeFaceFor kFreeFaces[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Courrier New", "Liberation Mono"},  // the board's spelling
    {"Times New Roman", "Liberation Serif"},
    {"Comic Sans MS", "Comic Neue"},
};

QString FreeFace(const QString& family) {
    for (const auto& [named, free] : kFreeFaces)
        if (family.compare(QLatin1String(named), Qt::CaseInsensitive) == 0) return free;
    return family;
}

// The reading under way, if any. A program ended before it waited for it waits for it on the
// way out. Its thread has a stack of its own size: the configuration's XML parsing goes deep,
// past a stack limit of 64 KiB.
std::unique_ptr<Thread>& FontConfigurationRead() {
    static std::unique_ptr<Thread> read;
    return read;
}

} // namespace

void ReadFontConfigurationAhead() {
    std::unique_ptr<Thread>& read = FontConfigurationRead();
    // Without a thread to be had, the toolkit reads the configuration itself, when it needs it.
    if (!read) read = std::make_unique<Thread>([] { FcInit(); });
}

void AwaitFontConfiguration() {
    if (std::unique_ptr<Thread>& read = FontConfigurationRead()) read->Join();
}

void InstallFontSubstitutions() {
    for (const auto& [named, free] : kFreeFaces) QFont::insertSubstitution(named, free);
}

QFont PixelFont(const QString& family, int pixelHeight, FontWeight weight) {
    // The free face is asked for by its own name. Asked for by the other name, the toolkit
    // looks for that face, finds none and ranks every installed face against it before it
    // comes to the substitute: some 2 ms for each face at start-up.
    QFont font(FreeFace(family));
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    font.setBold(weight == FontWeight::Bold);
    return font;
}

// Liberation Sans keeps Arial's widths, a little wider than the bitmap face's large sizes:
// the help text, broken where a box of its size wrapped it, has lines of up to 626 px in
// it at 24 px, where the box leaves 622. Narrowed by 4 % they fit, with room to spare for
// differences in hinting.
constexpr int kSansSerifStretch = 96;

QFont PixelFontForHandBrokenLines(const QString& family, int pixelHeight) {
    QFont font = PixelFont(family, pixelHeight);
    if (family == "MS Sans Serif") font.setStretch(kSansSerifStretch);
    return font;
}

QFont DefaultWindowFont() { return PixelFont("MS Sans Serif", 11); }

void LoadFont(const QFont& font) { QFontMetrics(font).height(); }

} // namespace pivro
