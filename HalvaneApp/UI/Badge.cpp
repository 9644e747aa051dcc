/*
 * A label that paints a capsule behind its own text. The background is the badge colour at 15%
 * opacity, and the text is the same colour through the palette's WindowText role. setColor keeps
 * the two in step and repaints.
 */
#include "HalvaneApp/UI/Badge.h"

#include <QPainter>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

Badge::Badge(const QString &text, const QColor &color, QWidget *parent)
    : QLabel(text, parent)
    , m_color(color)
{
    setFont(TextStyles::caption2());
    setContentsMargins(6, 2, 6, 2);
    setAlignment(Qt::AlignCenter);
    // With a fixed policy the capsule keeps its text-hugging size instead of stretching in a
    // layout.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The initialiser already stored the colour, but only setColor puts it into the text palette.
    setColor(color);
}

void Badge::setColor(const QColor &color)
{
    m_color = color;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
    update();
}

void Badge::paintEvent(QPaintEvent *event)
{
    {
        // The painter is scoped so it ends before QLabel paints on the same widget, which allows
        // one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::withOpacity(m_color, 0.15));
        // A radius of half the height makes both ends fully round.
        const qreal radius = height() / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLabel::paintEvent(event);
}

} // namespace halvane
