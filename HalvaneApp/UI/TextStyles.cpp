#include "HalvaneApp/UI/TextStyles.h"

#include <QApplication>

namespace halvane {

namespace {

QFont styled(qreal pointSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont TextStyles::largeTitle() { return styled(22, QFont::Bold); }
QFont TextStyles::title() { return styled(17, QFont::DemiBold); }
QFont TextStyles::headline() { return styled(11, QFont::DemiBold); }
QFont TextStyles::body() { return styled(10.5, QFont::Normal); }
QFont TextStyles::subheadline() { return styled(9.5, QFont::Normal); }
QFont TextStyles::caption() { return styled(8.5, QFont::Normal); }

} // namespace halvane
