/*
 * A frame that paints its own rounded shape: the fill first, then an optional 1px outline.
 * Children go into a box layout whose margins all equal the padding. The setters store the colour
 * and call update(), so the next paint uses it.
 */
#include "HalvaneApp/UI/Card.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "HalvaneApp/UI/Palette.h"

namespace halvane {

Card::Card(Direction direction, int padding, int cornerRadius, QWidget *parent)
    : QFrame(parent)
    , m_layout(new QBoxLayout(direction == Direction::vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this))
    , m_cornerRadius(cornerRadius)
    , m_fill(Palette::controlBackground())
{
    m_layout->setContentsMargins(padding, padding, padding, padding);
}

void Card::setFill(const QColor &fill)
{
    m_fill = fill;
    update();
}

void Card::setOutline(const QColor &outline)
{
    m_outline = outline;
    update();
}

void Card::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset centres the 1px outline on the edge pixels, so it is not clipped at the
    // widget's border.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_cornerRadius, m_cornerRadius);
    painter.fillPath(shape, m_fill);
    // A default QColor is invalid, so no outline is drawn until setOutline gets a valid colour.
    if (m_outline.isValid()) {
        painter.setPen(QPen(m_outline, 1));
        painter.drawPath(shape);
    }
}

} // namespace halvane
