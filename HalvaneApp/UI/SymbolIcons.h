#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace halvane {

// The one table from the system's symbol names ("gearshape.fill") to the icons shipped
// with the program, drawn in the colour asked for.
class SymbolIcons final
{
public:
    SymbolIcons() = delete;

    // True when the table has an icon for the symbol.
    static bool contains(const QString &symbolName);
    // An empty icon for a symbol the table does not know. With a selected colour, the icon
    // is drawn in it where its row is selected (white on the accent, say).
    static QIcon icon(const QString &symbolName, const QColor &color, const QColor &selectedColor = {});
    static QPixmap pixmap(const QString &symbolName, const QColor &color, int size, qreal devicePixelRatio = 1.0);
};

} // namespace halvane
