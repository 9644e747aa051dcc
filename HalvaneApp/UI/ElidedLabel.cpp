/*
 * Keeps the full text apart from what is shown, and shows a middle-elided copy. That copy is
 * recomputed on every text change and every resize. The full text is also the tooltip.
 */
#include "HalvaneApp/UI/ElidedLabel.h"

#include <QResizeEvent>

namespace halvane {

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(parent)
{
    // An ignored horizontal policy lets a layout shrink the label below its text width.
    // minimumSizeHint's zero width agrees with this.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setFullText(text);
}

void ElidedLabel::setFullText(const QString &text)
{
    m_fullText = text;
    setToolTip(text);
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    // The width is the contents rect, so margins are excluded. Clamping at 0 keeps a collapsed
    // label from passing a negative width.
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, std::max(0, contentsRect().width())));
}

} // namespace halvane
