/*
 * Draws the pieces of a list row straight onto a QPainter, so painted lists need no child widgets.
 * The width functions measure a button or badge with the same font and paddings its drawing
 * function uses, so a delegate can lay out a row first and then paint into the rects it reserved.
 * button, badge, checkbox and focusRing save and restore the painter; text leaves its font and pen
 * set. Symbols come from SymbolIcons at the painter device's pixel ratio.
 */
#include "HalvaneApp/UI/RowPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWidget>

#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

constexpr int buttonPadding = 12;
constexpr int buttonSymbol = 14;
constexpr int symbolGap = 5;
constexpr int badgeSymbol = 11;

qreal ratioOf(const QPainter *painter)
{
    // Falls back to 1.0 when the painter has no device, so symbols then render at their nominal
    // size.
    return painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
}

} // namespace

int RowPainter::buttonWidth(const QString &text, bool withSymbol)
{
    const int textWidth = QFontMetrics(TextStyles::body()).horizontalAdvance(text);
    // Mirrors the layout in button: 12 + text + 12 without a symbol, 12 + 14 + 5 + text + 12 with
    // one, so a 60-pixel text with a symbol needs 103.
    return buttonPadding + (withSymbol ? buttonSymbol + symbolGap : 0) + textWidth + buttonPadding;
}

void RowPainter::button(QPainter *painter, const QRect &rect, const QString &text, const QString &symbolName,
                        Buttons::Style style, bool enabled)
{
    // Only prominent and destructive are filled; they draw white ink, and every other style draws
    // in the primary text colour.
    const bool filled = style == Buttons::Style::prominent || style == Buttons::Style::destructive;
    QColor fill = style == Buttons::Style::prominent     ? Palette::accent()
                  : style == Buttons::Style::destructive ? Palette::red()
                  : style == Buttons::Style::bordered    ? Palette::contentBackground()
                                                         : Palette::withOpacity(Palette::primaryText(), 0.07);
    QColor ink = filled ? QColor(Qt::white) : Palette::primaryText();
    // Disabled filled buttons fade both fill and ink; the others keep their fill and fade only the
    // ink, to 0.4.
    if (!enabled) {
        fill = filled ? Palette::withOpacity(fill, 0.4) : fill;
        ink = Palette::withOpacity(ink, filled ? 0.8 : 0.4);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the one-pixel outline of bordered buttons on pixel centres, so it
    // stays sharp with antialiasing.
    shape.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter->fillPath(shape, fill);
    if (style == Buttons::Style::bordered) {
        painter->setPen(QPen(Palette::withOpacity(Palette::primaryText(), 0.18), 1));
        painter->drawPath(shape);
    }
    int left = rect.left() + buttonPadding;
    if (!symbolName.isEmpty()) {
        // The symbol is centred on the row and moved one pixel down; the text then starts after
        // the symbol and its gap.
        symbol(painter, QPoint(left, rect.center().y() - buttonSymbol / 2 + 1), symbolName, ink, buttonSymbol);
        left += buttonSymbol + symbolGap;
    }
    painter->setFont(TextStyles::body());
    painter->setPen(ink);
    painter->drawText(QRect(left, rect.top(), rect.right() - left, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      text);
    painter->restore();
}

int RowPainter::badgeWidth(const QString &text, const QFont &font, bool withSymbol)
{
    // Same sum as badge draws: 8 on each side, plus 11 + 4 for a symbol.
    return 8 + (withSymbol ? badgeSymbol + 4 : 0) + QFontMetrics(font).horizontalAdvance(text) + 8;
}

void RowPainter::badge(QPainter *painter, const QRect &rect, const QString &text, const QFont &font,
                       const QColor &color, const QString &symbolName)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Palette::withOpacity(color, 0.15));
    painter->drawRoundedRect(QRectF(rect), rect.height() / 2.0, rect.height() / 2.0);
    int left = rect.left() + 8;
    if (!symbolName.isEmpty()) {
        symbol(painter, QPoint(left, rect.center().y() - badgeSymbol / 2), symbolName, color, badgeSymbol);
        left += badgeSymbol + 4;
    }
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(QRect(left, rect.top(), rect.right() - left, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      text);
    painter->restore();
}

void RowPainter::checkbox(QPainter *painter, const QStyleOptionViewItem &, const QRect &rect, bool checked,
                          bool enabled)
{
    // Drawn here rather than by the style: a long list draws many per step of scrolling, and
    // the style's gradients cost more than the whole rest of a row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Same half-pixel inset as buttons, so the one-pixel border of an unchecked box stays crisp.
    const QRectF box = QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor accent = enabled ? Palette::accent() : Palette::withOpacity(Palette::secondaryText(), 0.5);
    if (checked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(accent);
        painter->drawRoundedRect(box, 3.5, 3.5);
        QPen tick(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(tick);
        const qreal w = box.width();
        const qreal h = box.height();
        // The tick's corners are fractions of the box, so the mark scales with any checkbox size.
        const QPointF points[] = {box.topLeft() + QPointF(w * 0.24, h * 0.52), box.topLeft() + QPointF(w * 0.43, h * 0.72),
                                  box.topLeft() + QPointF(w * 0.77, h * 0.30)};
        painter->drawPolyline(points, 3);
    } else {
        painter->setPen(QPen(enabled ? Palette::withOpacity(Palette::primaryText(), 0.45)
                                     : Palette::withOpacity(Palette::secondaryText(), 0.3),
                             1));
        painter->setBrush(enabled ? Palette::contentBackground() : Palette::controlBackground());
        painter->drawRoundedRect(box, 3.5, 3.5);
    }
    painter->restore();
}

void RowPainter::text(QPainter *painter, const QRect &rect, const QString &text, const QFont &font,
                      const QColor &color, Qt::TextElideMode elide, Qt::Alignment alignment)
{
    painter->setFont(font);
    painter->setPen(color);
    // Measured as the painter draws: a text measured to fit stays whole.
    const QFontMetricsF metrics = painter->fontMetrics();
    // One pixel of slack keeps a text that measures a fraction over its room from being cut.
    const bool fits = metrics.horizontalAdvance(text) <= rect.width() + 1;
    painter->drawText(rect, alignment, fits ? text : metrics.elidedText(text, elide, std::max(rect.width(), 0)));
}

void RowPainter::symbol(QPainter *painter, const QPoint &topLeft, const QString &symbolName, const QColor &color,
                        int size)
{
    // Goes through the pixmap cache, so drawing the same symbol on every row renders it once per
    // colour, size and pixel ratio.
    painter->drawPixmap(topLeft, SymbolIcons::pixmap(symbolName, color, size, ratioOf(painter)));
}

void RowPainter::cardPart(QPainter *painter, const QRect &rect, bool opens, bool closes, const QColor &fill)
{
    QPainterPath shape;
    // Winding fill makes the rounded rect and the squaring rects one union rather than letting
    // them cancel where they overlap.
    shape.setFillRule(Qt::WindingFill);
    const QRectF area(rect);
    shape.addRoundedRect(area, 10, 10);
    // A square top half hides the rounded top corners; for a middle row neither end is rounded and
    // the part is a plain rectangle.
    if (!opens)
        shape.addRect(area.adjusted(0, 0, 0, -area.height() / 2));
    if (!closes)
        shape.addRect(area.adjusted(0, area.height() / 2, 0, 0));
    // A default-constructed QColor is invalid, which selects the control background.
    painter->fillPath(shape, fill.isValid() ? fill : Palette::controlBackground());
}

void RowPainter::focusRing(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect)
{
    if (!(option.state & QStyle::State_HasFocus))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Palette::focusRing(), 2));
    painter->setBrush(Qt::NoBrush);
    // A 2-pixel pen on a rect inset by 1 keeps the whole stroke inside the row's rect.
    painter->drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 6, 6);
    painter->restore();
}

} // namespace halvane
