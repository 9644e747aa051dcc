#pragma once

#include <QColor>

namespace halvane {

// The colours every screen shares.
class Palette final
{
public:
    Palette() = delete;

    static QColor accent();
    static QColor secondaryText();
    static QColor sidebarBackground();
    static QColor contentBackground();
};

} // namespace halvane
