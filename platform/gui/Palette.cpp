#include "platform/gui/Palette.h"

#include <iterator>

namespace pivro {
namespace {

// The light desktop's colours, role by role: as the window is active or inactive, and as
// its controls are disabled.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal, disabled;
};

constexpr RoleColours kLightColours[] = {
    {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Button, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Midlight, 0xFFCACACA, 0xFFCACACA},
    {QPalette::Dark, 0xFF9F9F9F, 0xFFBEBEBE},
    {QPalette::Mid, 0xFFB8B8B8, 0xFFB8B8B8},
    {QPalette::Text, 0xFF000000, 0xFFBEBEBE},
    {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},
    {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
    {QPalette::Window, 0xFFEFEFEF, 0xFFEFEFEF},
    {QPalette::Shadow, 0xFF767676, 0xFFB1B1B1},
    {QPalette::Highlight, 0xFF308CC6, 0xFF919191},
    {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
    {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
    {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
    {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
    {QPalette::NoRole, 0xFF000000, 0xFF000000},
    {QPalette::ToolTipBase, 0xFFFFFFDC, 0xFFFFFFDC},
    {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},  // the text colour, half transparent
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The desktop's accent, a role since Qt 6.6: on the light desktop, its highlight.
    {QPalette::Accent, 0xFF308CC6, 0xFF919191},
#endif
};

// Each role of the toolkit built against is in the table, once.
constexpr bool EveryRoleOnce() {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        int times = 0;
        for (const RoleColours& c : kLightColours)
            if (c.role == role) ++times;
        if (times != 1) return false;
    }
    return std::size(kLightColours) == QPalette::NColorRoles;
}
static_assert(EveryRoleOnce(), "every role has its colour, and one only");

} // namespace

QPalette DesignPalette(QColor window) {
    QPalette palette;
    for (const RoleColours& c : kLightColours) {
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, c.role, QColor::fromRgba(c.normal));
        // fromRgba keeps the alpha byte, which QColor's plain QRgb constructor ignores: 0x80000000
        // would otherwise come out as opaque black.
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
    }
    // Must follow the loop, whose Window row would overwrite it. Without a group, setColor sets
    // all three, disabled included.
    palette.setColor(QPalette::Window, window);
    return palette;
}

} // namespace pivro
