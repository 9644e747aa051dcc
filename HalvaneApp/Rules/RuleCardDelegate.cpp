/*
 * Lays out and paints one card per rule, and turns mouse clicks into switch changes or run
 * requests. The pure geometry function is the single source of every rectangle, and sizeHint,
 * paint and editorEvent each call it again for the current row. So the height the view reserves,
 * the places where things are painted and the places that take clicks always agree. The rule is
 * looked up in RulesListModel on each call, and the delegate keeps no state of its own.
 */
#include "HalvaneApp/Rules/RuleCardDelegate.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "HalvaneApp/Rules/RuleBadges.h"
#include "HalvaneApp/Rules/RulesListModel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/RowPainter.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Rules/CleanupRule.h"

namespace halvane {

namespace {

// These layout constants are in pixels: the card's inner padding, the gap from the switch to the
// body, the gaps between text blocks and between badges, and the badge symbol size and badge
// height.
constexpr int padding = 14;
constexpr int spacing = 12;
constexpr int bodyGap = 4;
constexpr int badgeGap = 6;
constexpr int badgeSymbol = 11;
constexpr int badgeHeight = 20;
const QString runNowText = QStringLiteral("Run Now");

QFont nameFont()
{
    return TextStyles::weighted(TextStyles::body(), QFont::DemiBold);
}

QFont actionFont()
{
    return TextStyles::weighted(TextStyles::caption2(), QFont::Medium);
}
const QString templateText = QStringLiteral("Template");

// Eight pixels of padding on each side, the symbol, a 4 px gap and the caption text. For example,
// text 40 px wide gives 8 + 11 + 4 + 40 + 8 = 71.
int triggerBadgeWidth(const RuleBadges::Badge &badge)
{
    return 8 + badgeSymbol + 4 + QFontMetrics(TextStyles::caption2()).horizontalAdvance(badge.text) + 8;
}

// Action badges have no background, so there is no side padding, only the symbol, the gap and the
// text.
int actionBadgeWidth(const RuleBadges::Badge &badge)
{
    return badgeSymbol + 4 + QFontMetrics(actionFont()).horizontalAdvance(badge.text);
}

// The rectangle is 100000 px tall, so the wrapped height is never cut off. An empty description
// takes no height, but the gaps after it in the layout are still added.
QRect descriptionBounds(const QString &text, int width)
{
    if (text.isEmpty())
        return {0, 0, width, 0};
    return QFontMetrics(TextStyles::caption()).boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text);
}

void paintSymbolAndText(QPainter *painter, const QRect &rect, const RuleBadges::Badge &badge, const QFont &font,
                        const QColor &color)
{
    RowPainter::symbol(painter, QPoint(rect.left(), rect.center().y() - badgeSymbol / 2), badge.symbol, color,
                       badgeSymbol);
    RowPainter::text(painter, rect.adjusted(badgeSymbol + 4, 0, 0, 0), badge.text, font, color);
}

} // namespace

RuleCardDelegate::RuleCardDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

// The body runs from just right of the switch to the content's right edge. The height is worked
// out from the rule, not from the row, so sizeHint can pass a row of height 0 and paint gets the
// same layout.
RuleCardDelegate::Geometry RuleCardDelegate::geometry(const CleanupRule &rule, const QRect &row)
{
    Geometry parts;
    // This first bottom depends on the row's given height. It is replaced below, once the real
    // height is known.
    const QRect card = row.adjusted(0, 0, 0, -cardGap);
    parts.card = card;
    const QRect content = card.adjusted(padding, padding, -padding, -padding);
    parts.checkbox = QRect(content.left(), content.top() + 2 + (RowPainter::buttonHeight - RowPainter::checkboxSize) / 2,
                           RowPainter::checkboxSize, RowPainter::checkboxSize);
    // This is the switch's left edge plus the switch size plus 12 px, and it is clamped at zero so
    // a very narrow row cannot give a negative width.
    const int bodyLeft = parts.checkbox.right() + 1 + spacing;
    const int bodyWidth = std::max(0, content.right() + 1 - bodyLeft);

    const int buttonWidth = RowPainter::buttonWidth(runNowText, true);
    parts.runButton = QRect(content.right() + 1 - buttonWidth, content.top(), buttonWidth, RowPainter::buttonHeight);
    const int titleRoom = std::max(0, parts.runButton.left() - 8 - bodyLeft);
    const QFont titleFont = nameFont();
    int titleWidth = QFontMetrics(titleFont).horizontalAdvance(rule.name());
    const int tagWidth = rule.isBuiltIn() ? 6 + QFontMetrics(TextStyles::caption2()).horizontalAdvance(templateText) + 6 : 0;
    // The name is cut short, never widened, so that it, 8 px, the tag and 8 px more before the
    // button all fit. With no tag, the name gets all the room up to 8 px before the button.
    titleWidth = std::min(titleWidth, std::max(0, titleRoom - (tagWidth > 0 ? tagWidth + 8 : 0)));
    parts.title = QRect(bodyLeft, content.top(), titleWidth, RowPainter::buttonHeight);
    if (tagWidth > 0)
        parts.tag = QRect(parts.title.right() + 1 + 8, content.top() + (RowPainter::buttonHeight - 16) / 2, tagWidth, 16);

    int top = content.top() + RowPainter::buttonHeight + bodyGap;
    const QRect description = descriptionBounds(rule.description(), bodyWidth);
    parts.description = QRect(bodyLeft, top, bodyWidth, description.height());
    // The badge row starts 8 px below the description: one bodyGap plus 4.
    top += description.height() + bodyGap + 4;

    // Trigger badges flow from the left; the action badge keeps the right end of the last line.
    const QList<RuleBadges::Badge> triggers = RuleBadges::triggerBadges(rule.trigger());
    const int actionWidth = actionBadgeWidth(RuleBadges::actionBadge(rule.action()));
    int left = bodyLeft;
    for (const RuleBadges::Badge &badge : triggers) {
        // A badge wider than the body is narrowed to the body width, so a line never holds
        // something that cannot fit.
        const int width = std::min(triggerBadgeWidth(badge), bodyWidth);
        // A line breaks only once it already holds a badge, so the first badge on each line is
        // always placed.
        if (left > bodyLeft && left + width > bodyLeft + bodyWidth) {
            left = bodyLeft;
            top += badgeHeight + badgeGap;
        }
        parts.triggerBadges.append(QRect(left, top, width, badgeHeight));
        left += width + badgeGap;
    }
    // The check includes the gap after the last trigger badge. For example, with a 300 px body,
    // badges of 100 and 120 leave left at 232; an action badge 60 px wide reaches 292 and stays on
    // that line. With no trigger badges, the action badge stays on the first line.
    if (left > bodyLeft && left + actionWidth > bodyLeft + bodyWidth)
        top += badgeHeight + badgeGap;
    parts.actionBadge = QRect(bodyLeft + bodyWidth - actionWidth, top, actionWidth, badgeHeight);
    top += badgeHeight;

    // The height counts from the row's top to the bottom of the last badge line, plus the bottom
    // padding and the gap between cards.
    parts.height = top + padding - row.top() + cardGap;
    // The card ends just above the gap, whatever height the row was given.
    parts.card.setBottom(row.top() + parts.height - cardGap - 1);
    return parts;
}

QSize RuleCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const RulesListModel *>(index.model());
    const CleanupRule *rule = model ? model->rule(index) : nullptr;
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    // The viewport width is used rather than the option's width, so every card fills the view. A
    // missing rule gets a row of zero height.
    const int width = view ? view->viewport()->width() : option.rect.width();
    if (!rule)
        return {width, 0};
    return {width, geometry(*rule, QRect(0, 0, width, 0)).height};
}

void RuleCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const RulesListModel *>(index.model());
    const CleanupRule *rule = model ? model->rule(index) : nullptr;
    if (!rule)
        return;
    const Geometry parts = geometry(*rule, option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(parts.card), 10, 10);
    painter->fillPath(card, Palette::controlBackground());

    RowPainter::checkbox(painter, option, parts.checkbox, rule->isEnabled(), true);
    RowPainter::text(painter, parts.title, rule->name(), nameFont(), Palette::primaryText());
    if (!parts.tag.isEmpty()) {
        QPainterPath tag;
        tag.addRoundedRect(QRectF(parts.tag), 4, 4);
        painter->fillPath(tag, Palette::withOpacity(Palette::secondaryText(), 0.12));
        RowPainter::text(painter, parts.tag, templateText, TextStyles::caption2(), Palette::primaryText(),
                         Qt::ElideNone, Qt::AlignCenter);
    }
    RowPainter::button(painter, parts.runButton, runNowText, QStringLiteral("play.fill"), Buttons::Style::bordered,
                       index.data(RulesListModel::CanRunRole).toBool());
    painter->setFont(TextStyles::caption());
    painter->setPen(Palette::secondaryText());
    painter->drawText(parts.description, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rule->description());

    const QList<RuleBadges::Badge> triggers = RuleBadges::triggerBadges(rule->trigger());
    // The trigger badges are rebuilt from the same rule that geometry read, so the number of
    // badges matches parts.triggerBadges one for one.
    for (qsizetype at = 0; at < triggers.size(); ++at) {
        const QRect rect = parts.triggerBadges.at(at);
        QPainterPath fill;
        fill.addRoundedRect(QRectF(rect), 6, 6);
        painter->fillPath(fill, Palette::windowBackground());
        // The 8 px inset on each side matches the padding counted in triggerBadgeWidth.
        paintSymbolAndText(painter, rect.adjusted(8, 0, -8, 0), triggers.at(at), TextStyles::caption2(),
                           Palette::primaryText());
    }
    // The action badge has no fill and is drawn in the accent colour, in its own medium-weight
    // font.
    paintSymbolAndText(painter, parts.actionBadge, RuleBadges::actionBadge(rule->action()),
                       actionFont(), Palette::accent());
    RowPainter::focusRing(painter, option, parts.card);
    painter->restore();
}

bool RuleCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    const auto *rules = qobject_cast<const RulesListModel *>(model);
    const CleanupRule *rule = rules ? rules->rule(index) : nullptr;
    if (!rule || (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseButtonPress
                  && event->type() != QEvent::MouseButtonDblClick))
        return QStyledItemDelegate::editorEvent(event, model, option, index); // Space switches
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Mouse buttons other than the left are not taken: returning false leaves them to the view.
    if (mouse->button() != Qt::LeftButton)
        return false;
    const Geometry parts = geometry(*rule, option.rect);
    const QPoint point = mouse->position().toPoint();
    // The switch takes clicks 4 px beyond its drawn square on every side.
    const bool onSwitch = parts.checkbox.adjusted(-4, -4, 4, 4).contains(point);
    const bool onButton = parts.runButton.contains(point);
    // A press or double click on the switch or the button is reported as handled and changes
    // nothing; the change happens only on release.
    if (event->type() != QEvent::MouseButtonRelease)
        return onSwitch || onButton;
    if (onSwitch) {
        // The request asks for the opposite of the stored state. The model passes it on to the
        // view-model, and the card repaints after the reload.
        model->setData(index, rule->isEnabled() ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    if (onButton) {
        // The disabled button takes the click and does nothing, as a widget would.
        if (index.data(RulesListModel::CanRunRole).toBool())
            Q_EMIT runRequested(index);
        return true;
    }
    return false;
}

} // namespace halvane
