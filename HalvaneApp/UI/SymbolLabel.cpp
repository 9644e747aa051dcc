/*
 * Shows one symbol from the shared icon table as a centred pixmap, drawn at the size fixed at
 * construction in the colour given.
 */
#include "HalvaneApp/UI/SymbolLabel.h"

#include "HalvaneApp/UI/SymbolIcons.h"

namespace halvane {

SymbolLabel::SymbolLabel(const QString &symbolName, int size, const QColor &color, QWidget *parent)
    : QLabel(parent)
    , m_size(size)
{
    setAlignment(Qt::AlignCenter);
    setSymbol(symbolName, color);
}

void SymbolLabel::setSymbol(const QString &symbolName, const QColor &color)
{
    m_symbolName = symbolName;
    // The pixmap is rendered once, at the widget's current device pixel ratio; changing the colour
    // means calling setSymbol again.
    setPixmap(SymbolIcons::pixmap(symbolName, color, m_size, devicePixelRatioF()));
}

} // namespace halvane
