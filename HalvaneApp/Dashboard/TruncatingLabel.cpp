/*
 * QLabel's own drawing is bypassed: paintEvent draws shownText() with the label's foreground pen
 * and alignment, and minimumSizeHint lets a layout shrink the label to a single ellipsis.
 */
#include "HalvaneApp/Dashboard/TruncatingLabel.h"

#include <QPainter>

namespace halvane {

TruncatingLabel::TruncatingLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setWordWrap(false);
}

QString TruncatingLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// The minimum width is one ellipsis plus the left and right margins. The height is QLabel's own,
// so shrinking never clips the line vertically.
QSize TruncatingLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("…")) + margins.left() + margins.right(),
                 QLabel::minimumSizeHint().height());
}

void TruncatingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), int(alignment()), shownText());
}

} // namespace halvane
