#include "HalvaneApp/UI/Palette.h"

namespace halvane {

QColor Palette::accent() { return QColor(0x0a, 0x84, 0xff); }
QColor Palette::secondaryText() { return QColor(0x6e, 0x6e, 0x73); }
QColor Palette::sidebarBackground() { return QColor(0xec, 0xec, 0xee); }
QColor Palette::contentBackground() { return QColor(0xff, 0xff, 0xff); }

} // namespace halvane
