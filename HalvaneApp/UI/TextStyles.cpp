/*
 * Derives every shared text style from the application's current font and changes only its point
 * size and weight, so the family and other font settings follow the application font. Each style
 * function builds a fresh font, and bold and weighted adjust any of them afterwards.
 */
#include "HalvaneApp/UI/TextStyles.h"

#include <utility>

#include <QApplication>

namespace halvane {

namespace {

QFont styled(qreal pointSize, QFont::Weight weight)
{
    // The application font is read on every call, so a style made after that font changes picks up
    // the new one.
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont TextStyles::largeTitle() { return styled(22, QFont::Bold); }
QFont TextStyles::title() { return styled(19, QFont::Normal); }
QFont TextStyles::title2() { return styled(16, QFont::Normal); }
QFont TextStyles::title3() { return styled(14, QFont::Normal); }
QFont TextStyles::headline() { return styled(11, QFont::DemiBold); }
QFont TextStyles::subheadline() { return styled(10, QFont::Normal); }
QFont TextStyles::body() { return styled(10.5, QFont::Normal); }
QFont TextStyles::caption() { return styled(9, QFont::Normal); }
QFont TextStyles::caption2() { return styled(8.5, QFont::Normal); }

QFont TextStyles::bold(QFont font)
{
    // bold is weighted with QFont::Bold; both take the font by value and return the changed copy.
    return weighted(std::move(font), QFont::Bold);
}

QFont TextStyles::weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

} // namespace halvane
