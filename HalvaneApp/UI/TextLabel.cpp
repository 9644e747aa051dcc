/*
 * Builds a plain label in a given font and text colour, with optional word wrap, owned by the
 * parent passed in.
 */
#include "HalvaneApp/UI/TextLabel.h"

#include <QLabel>

namespace halvane {

QLabel *TextLabel::make(const QFont &font, const QColor &color, QWidget *parent, const QString &text, bool wraps)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette colors = label->palette();
    // Only WindowText is set, so every other palette role stays as the label inherited it.
    colors.setColor(QPalette::WindowText, color);
    label->setPalette(colors);
    label->setWordWrap(wraps);
    return label;
}

} // namespace halvane
