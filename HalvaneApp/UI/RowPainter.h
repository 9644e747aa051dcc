#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "HalvaneApp/UI/Buttons.h"

class QPainter;
class QStyleOptionViewItem;

namespace halvane {

// The pieces the painted lists draw their rows from, so that a row of any list looks like
// the widgets it stands for: buttons, badges, checkboxes, texts cut to their room, and the
// focus ring of the row the keyboard is on.
class RowPainter final
{
public:
    RowPainter() = delete;

    static constexpr int buttonHeight = 26;
    static constexpr int checkboxSize = 16;

    // The width a painted button of that text (and symbol, when given) takes.
    static int buttonWidth(const QString &text, bool withSymbol);
    static void button(QPainter *painter, const QRect &rect, const QString &text, const QString &symbol,
                       Buttons::Style style, bool enabled);
    static int badgeWidth(const QString &text, const QFont &font, bool withSymbol);
    static void badge(QPainter *painter, const QRect &rect, const QString &text, const QFont &font,
                      const QColor &color, const QString &symbol = {});
    static void checkbox(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect, bool checked,
                         bool enabled);
    // Left-aligned, vertically centred, cut in the middle to fit.
    static void text(QPainter *painter, const QRect &rect, const QString &text, const QFont &font,
                     const QColor &color, Qt::TextElideMode elide = Qt::ElideRight,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static void symbol(QPainter *painter, const QPoint &topLeft, const QString &symbol, const QColor &color, int size);
    // A part of a card made of several rows: rounded at its top when it opens the card, at
    // its bottom when it closes it. The card is on the control background unless a fill is
    // given.
    static void cardPart(QPainter *painter, const QRect &rect, bool opens, bool closes, const QColor &fill = {});
    // Drawn while the row is the view's current one and the view has focus.
    static void focusRing(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect);
};

} // namespace halvane
