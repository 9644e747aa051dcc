/*
 * Draws the duplicate list as cards: each group's heading row opens a rounded card, its copy rows
 * continue it, and the last copy closes it. cardRect, contentOf and the static checkboxRect and
 * revealRect compute all geometry from the row rectangle alone. That way paint, editorEvent and
 * helpEvent agree on where the check box and reveal button lie without keeping any state. Clicks
 * go to FileRowClicks with the copy under the index and those two rectangles. Tooltips show the
 * reveal action's text over the button and the full path elsewhere.
 */
#include "HalvaneApp/Duplicates/DuplicateItemDelegate.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "HalvaneApp/Duplicates/DuplicateGroupsModel.h"
#include "HalvaneApp/UI/FileRowClicks.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/RowPainter.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Models/FileItem.h"

namespace halvane {

namespace {

// Space between the row's edges and the card, on the left and right.
constexpr int listInset = 20;
constexpr int cardPadding = 12;
// Taken from the top of each group row, inside its fixed height, so that cards stand apart.
constexpr int groupGap = 12;
constexpr int spacing = 12;
constexpr int revealSize = 22;
constexpr int badgeHeight = 18;

// For a row from x 0 to 399, the card spans x 20 to 379.
QRect cardRect(const QRect &row)
{
    return row.adjusted(listInset, 0, -listInset, 0);
}

// A further 12 on each side: content starts 32 in from the row's left edge.
QRect contentOf(const QRect &row)
{
    return cardRect(row).adjusted(cardPadding, 0, -cardPadding, 0);
}

// Both words, so that one badge width fits either.
const QString duplicateWord = QStringLiteral("DUPLICATE");
const QString originalWord = QStringLiteral("ORIGINAL");


} // namespace

DuplicateItemDelegate::DuplicateItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize DuplicateItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(index);
    // Width follows the view; the height never depends on the index.
    return {option.rect.width(), rowHeight};
}

QRect DuplicateItemDelegate::checkboxRect(const QRect &row)
{
    const QRect content = contentOf(row);
    // The check box sits at content's left edge, centred on the row's middle.
    return {content.left(), row.center().y() - RowPainter::checkboxSize / 2, RowPainter::checkboxSize,
            RowPainter::checkboxSize};
}

QRect DuplicateItemDelegate::revealRect(const QRect &row)
{
    const QRect content = contentOf(row);
    // Flush with content's right edge. For a row at x 0, width 400, top 0, height 48:
    // content.right() is 367, so the button spans x 346 to 367 and y 12 to 33.
    return {content.right() - revealSize + 1, row.center().y() - revealSize / 2, revealSize, revealSize};
}

void DuplicateItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    // Indexes from any other model are left unpainted.
    const auto *model = qobject_cast<const DuplicateGroupsModel *>(index.model());
    if (!model)
        return;
    // Paired with the restore at the end, so the antialiasing hint does not leak into the view's
    // own painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (const DuplicateGroup *group = model->group(index)) {
        // The group's row gives its top groupGap to the space between cards: with rowHeight 48 the
        // card part is 36 high.
        const QRect row = option.rect.adjusted(0, groupGap, 0, 0);
        const QRect card = cardRect(row);
        // The rows of one group make one card: the heading opens it, the last copy closes it.
        RowPainter::cardPart(painter, card, true, group->items().isEmpty());
        const QRect content = contentOf(row);
        // The reclaimable text is measured first so that it can sit flush right; the heading gets
        // what is left, less spacing.
        const QString reclaimable = QStringLiteral("Reclaimable: ") + formattedByteCount(group->selectedWastedBytes());
        const int reclaimableWidth = QFontMetrics(TextStyles::caption()).horizontalAdvance(reclaimable);
        RowPainter::text(painter, QRect(content.right() - reclaimableWidth + 1, row.top(), reclaimableWidth, row.height()),
                         reclaimable, TextStyles::caption(), Palette::orange());
        // For three copies this reads "3 Identical Files • <size> each".
        RowPainter::text(painter,
                         QRect(content.left(), row.top(), content.width() - reclaimableWidth - spacing, row.height()),
                         QStringLiteral("%1 Identical Files • %2 each")
                             .arg(group->items().size())
                             .arg(formattedByteCount(group->fileSize())),
                         TextStyles::headline(), Palette::primaryText());
        RowPainter::focusRing(painter, option, card);
    } else if (const FileItem *item = model->copy(index)) {
        const QRect row = option.rect;
        // The copy that isLastChild reports as last draws the card's closing edge.
        RowPainter::cardPart(painter, cardRect(row), false, model->isLastChild(index));
        const bool selected = item->isSelected();
        const QRect box = checkboxRect(row);
        // Passes the same isSelectable test that flags() uses to decide checkability.
        RowPainter::checkbox(painter, option, box, selected, RiskLabels::isSelectable(item->riskLabel()));

        // One width for both words, so the names line up whichever badge a row shows.
        const QFont badgeFont = TextStyles::bold(TextStyles::caption2());
        // Measured on each paint in the bold caption2 font.
        const int badgeWidth = std::max(RowPainter::badgeWidth(duplicateWord, badgeFont, false),
                                        RowPainter::badgeWidth(originalWord, badgeFont, false));
        const QRect badge(box.right() + 1 + spacing, row.center().y() - badgeHeight / 2, badgeWidth, badgeHeight);
        // The word comes from the model's BadgeRole; the colour follows the same flag: red for a
        // copy that goes, green for one kept.
        RowPainter::badge(painter, badge, index.data(DuplicateGroupsModel::BadgeRole).toString(), badgeFont,
                          selected ? Palette::red() : Palette::green());

        const QRect reveal = revealRect(row);
        // A 16-pixel symbol offset 3 each way sits centred in the 22-pixel button.
        RowPainter::symbol(painter, QPoint(reveal.left() + 3, reveal.top() + 3), QStringLiteral("magnifyingglass"),
                           Palette::secondaryText(), 16);

        const int left = badge.right() + 1 + spacing;
        // Clamped at 0 when the badge and the button leave no room for text.
        const int width = std::max(reveal.left() - spacing - left, 0);
        const QFontMetrics nameMetrics(TextStyles::body());
        const QFontMetrics pathMetrics(TextStyles::caption2());
        // The name, a 2-pixel gap and the path are centred on the row as one block.
        const int top = row.center().y() - (nameMetrics.height() + 2 + pathMetrics.height()) / 2;
        RowPainter::text(painter, QRect(left, top, width, nameMetrics.height()),
                         PathText::lastComponent(item->url()).toString(), TextStyles::body(), Palette::primaryText(),
                         Qt::ElideMiddle);
        RowPainter::text(painter, QRect(left, top + nameMetrics.height() + 2, width, pathMetrics.height()), item->url(),
                         TextStyles::caption2(), Palette::secondaryText(), Qt::ElideMiddle);
        // The ring is inset 4 across and 2 down inside the card part.
        RowPainter::focusRing(painter, option, cardRect(row).adjusted(4, 2, -4, -2));
    }
    painter->restore();
}

bool DuplicateItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    auto *groups = qobject_cast<DuplicateGroupsModel *>(model);
    // A foreign model, or no result from FileRowClicks, falls back to the base class.
    const std::optional<bool> handled =
        groups ? FileRowClicks::handle(event, model, index, groups->copy(index), checkboxRect(option.rect),
                                       revealRect(option.rect), [groups, index] { groups->reveal(index); })
               : std::nullopt;
    return handled ? *handled : QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool DuplicateItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    const auto *groups = qobject_cast<const DuplicateGroupsModel *>(index.model());
    const FileItem *item = groups ? groups->copy(index) : nullptr;
    // Group rows, foreign models and other help events go to the base class.
    if (!item || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    // The same revealRect the painter uses decides which tooltip shows.
    QToolTip::showText(event->globalPos(),
                       revealRect(option.rect).contains(event->pos()) ? localized("action.reveal_in_finder")
                                                                      : item->url(),
                       view);
    return true;
}

} // namespace halvane
