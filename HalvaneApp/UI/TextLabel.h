#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace halvane {

// A label in one of the shared text styles and colours.
class TextLabel final
{
public:
    TextLabel() = delete;

    static QLabel *make(const QFont &font, const QColor &color, QWidget *parent, const QString &text = {},
                        bool wraps = false);
};

} // namespace halvane
