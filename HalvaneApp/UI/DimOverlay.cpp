/*
 * A child widget that covers its window and paints it black at the class's opacity. It filters the
 * window's events so it follows the window's resizes and rises above children added later.
 */
#include "HalvaneApp/UI/DimOverlay.h"

#include <QEvent>
#include <QPainter>

namespace halvane {

DimOverlay::DimOverlay(QWidget *window)
    : QWidget(window)
{
    // Without a system background, only paintEvent's translucent fill is drawn and the window
    // shows through it.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
    show();
}

bool DimOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees only the window's events, so parent() is always that window.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // Whatever the window shows later stays under the veil.
    if (watched == parent() && event->type() == QEvent::ChildAdded)
        raise();
    return QWidget::eventFilter(watched, event);
}

void DimOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The alpha is 255 × 0.28 = 71.4, which rounds to 71.
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(255 * opacity)));
}

} // namespace halvane
