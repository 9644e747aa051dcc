/*
 * Hands out the shared colours as fresh QColor values built from fixed components, plus two
 * helpers: withOpacity scales a colour's alpha and css turns a colour into a style sheet value.
 */
#include "HalvaneApp/UI/Palette.h"

#include <QString>

namespace halvane {

QColor Palette::accent() { return QColor(0x0a, 0x84, 0xff); }
QColor Palette::green() { return QColor(0x28, 0xa7, 0x45); }
QColor Palette::orange() { return QColor(0xf5, 0x8a, 0x07); }
QColor Palette::red() { return QColor(0xe5, 0x39, 0x35); }
QColor Palette::blue() { return QColor(0x1e, 0x6f, 0xd9); }
QColor Palette::purple() { return QColor(0x8e, 0x44, 0xad); }
QColor Palette::primaryText() { return QColor(0x1d, 0x1d, 0x1f); }
QColor Palette::secondaryText() { return QColor(0x6e, 0x6e, 0x73); }
QColor Palette::controlBackground() { return QColor(0xf5, 0xf5, 0xf7); }
QColor Palette::windowBackground() { return QColor(0xec, 0xec, 0xee); }
QColor Palette::sidebarBackground() { return QColor(0xec, 0xec, 0xee); }
QColor Palette::contentBackground() { return QColor(0xff, 0xff, 0xff); }
// Dark enough to stand out on the accent and red fills as well as on light ones.
QColor Palette::focusRing() { return QColor(0x06, 0x3f, 0x7a); }

QColor Palette::withOpacity(const QColor &color, qreal opacity)
{
    QColor result = color;
    // Multiplies rather than replaces, so an already faded colour fades further: alpha 0.5 with
    // opacity 0.4 gives 0.2.
    result.setAlphaF(color.alphaF() * opacity);
    return result;
}

QString Palette::css(const QColor &color)
{
    // Alpha goes out as a fraction from 0 to 1, not as 0 to 255.
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

} // namespace halvane
