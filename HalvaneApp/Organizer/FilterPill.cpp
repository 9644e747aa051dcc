/*
 * Paints one filter pill by hand: a rounded fill, a focus ring while focused, the title, and a
 * count in a rounded badge. sizeHint and paintEvent use the same paddings and font metrics, so the
 * size asked for matches what is drawn. The title's weight depends on the highlight, which is why
 * a highlight change asks for new geometry as well as a repaint.
 */
#include "HalvaneApp/Organizer/FilterPill.h"

#include <QPainter>
#include <QPainterPath>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 5;
constexpr int spacing = 6;
constexpr int badgePadding = 5;

QString countText(int count)
{
    return QString::number(count);
}

} // namespace

FilterPill::FilterPill(const QString &title, int count, QWidget *parent)
    : QAbstractButton(parent)
    , m_title(title)
    , m_count(count)
{
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void FilterPill::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    updateGeometry(); // the title's weight changes its width
    update();
}

QFont FilterPill::titleFont() const
{
    QFont font = TextStyles::caption();
    font.setWeight(m_highlighted ? QFont::Bold : QFont::Medium);
    return font;
}

QSize FilterPill::sizeHint() const
{
    const QFontMetrics title(titleFont());
    const QFontMetrics badge(TextStyles::caption2());
    const int badgeWidth = badge.horizontalAdvance(countText(m_count)) + 2 * badgePadding;
    // The height is the taller of the title line and the badge (badge text height + 2), plus 5 px
    // above and below. For example, a 14 px title and 12 px badge text give max(14, 14) + 10 = 24.
    const int height = std::max(title.height(), badge.height() + 2) + 2 * verticalPadding;
    // For example, a 40 px title and 8 px count text give 10 + 40 + 6 + (8 + 10) + 10 = 84 px.
    return {horizontalPadding + title.horizontalAdvance(m_title) + spacing + badgeWidth + horizontalPadding, height};
}

void FilterPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel because the 2 px focus pen is centred on the path and would otherwise
    // lose its outer half at the widget's edge.
    const QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(area, 8, 8);
    painter.fillPath(shape, m_highlighted ? Palette::accent() : Palette::contentBackground());
    if (hasFocus()) {
        painter.setPen(QPen(Palette::focusRing(), 2));
        painter.drawPath(shape);
    }

    const QColor ink = m_highlighted ? QColor(Qt::white) : Palette::primaryText();
    const QFontMetrics title(titleFont());
    const int titleWidth = title.horizontalAdvance(m_title);
    painter.setFont(titleFont());
    painter.setPen(ink);
    // The rectangle is one pixel wider than the title's advance so that the last glyph is not cut
    // at its edge.
    painter.drawText(QRect(horizontalPadding, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, m_title);

    const QFontMetrics badgeMetrics(TextStyles::caption2());
    const QString count = countText(m_count);
    // The badge starts after the title and spacing and is centred vertically: (height - badge
    // height) / 2, where badge height is the text height + 2.
    const QRectF badge(horizontalPadding + titleWidth + spacing, (height() - badgeMetrics.height() - 2) / 2.0,
                       badgeMetrics.horizontalAdvance(count) + 2 * badgePadding, badgeMetrics.height() + 2);
    QPainterPath badgeShape;
    badgeShape.addRoundedRect(badge, 6, 6);
    painter.fillPath(badgeShape, m_highlighted ? Palette::withOpacity(Qt::white, 0.3)
                                               : Palette::withOpacity(Palette::secondaryText(), 0.15));
    painter.setFont(TextStyles::caption2());
    painter.drawText(badge, Qt::AlignCenter, count);
}

} // namespace halvane
