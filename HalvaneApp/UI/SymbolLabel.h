#pragma once

#include <QColor>
#include <QLabel>

namespace halvane {

// A symbol from the program's icon table, drawn at a size in a colour.
class SymbolLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SymbolLabel)

public:
    SymbolLabel(const QString &symbolName, int size, const QColor &color, QWidget *parent = nullptr);

    QString symbolName() const { return m_symbolName; }
    void setSymbol(const QString &symbolName, const QColor &color);

private:
    QString m_symbolName;
    int m_size;
};

} // namespace halvane
