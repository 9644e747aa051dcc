/*
 * Draws a faint full circle with a darker 100-degree arc over it, and steps the arc 30 degrees
 * every 50 ms while the widget is shown: a full turn every 600 ms.
 */
#include "HalvaneApp/UI/Spinner.h"

#include <QPainter>

#include "HalvaneApp/UI/Palette.h"

namespace halvane {

Spinner::Spinner(int diameter, QWidget *parent)
    : QWidget(parent)
    , m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

QSize Spinner::sizeHint() const
{
    return QSize(m_diameter, m_diameter);
}

void Spinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is an eighth of the diameter but at least 1.5, which gives 2 for the default 16.
    const qreal pen = std::max(1.5, m_diameter / 8.0);
    painter.setPen(QPen(Palette::withOpacity(Palette::secondaryText(), 0.25), pen));
    const QRectF circle = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    painter.drawEllipse(circle);
    painter.setPen(QPen(Palette::secondaryText(), pen, Qt::SolidLine, Qt::RoundCap));
    // Qt angles are in sixteenths of a degree and run counter-clockwise, so the negated angle
    // turns the arc clockwise.
    painter.drawArc(circle, -m_angle * 16, 100 * 16);
}

void Spinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer.start();
}

void Spinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

} // namespace halvane
