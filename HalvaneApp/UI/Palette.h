#pragma once

#include <QColor>

namespace halvane {

// The colours every screen shares. Named after the roles the screens give them.
class Palette final
{
public:
    Palette() = delete;

    static QColor accent();
    static QColor green();
    static QColor orange();
    static QColor red();
    static QColor blue();
    static QColor purple();
    static QColor primaryText();
    static QColor secondaryText();
    static QColor controlBackground();
    static QColor windowBackground();
    static QColor sidebarBackground();
    static QColor contentBackground();
    // Around the control that has keyboard focus.
    static QColor focusRing();

    // color with its opacity multiplied by opacity (0 to 1).
    static QColor withOpacity(const QColor &color, qreal opacity);
    // "rgba(r, g, b, a)" for style sheets.
    static QString css(const QColor &color);
};

} // namespace halvane
