/*
 * Builds a Card whose fill and outline are one colour at two opacities, with wider spacing between
 * children.
 */
#include "HalvaneApp/UI/Banner.h"

#include <QBoxLayout>

#include "HalvaneApp/UI/Palette.h"

namespace halvane {

Banner::Banner(const QColor &color, QWidget *parent)
    : Card(Direction::horizontal, 12, 10, parent)
{
    setFill(Palette::withOpacity(color, 0.1));
    setOutline(Palette::withOpacity(color, 0.3));
    layout()->setSpacing(14);
}

} // namespace halvane
