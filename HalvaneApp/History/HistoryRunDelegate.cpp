/*
 * Paints the history list of a QTreeView as cards. A run row draws the top of a card: date, detail
 * line, restore button or "Restored" marker, and a disclosure line. Its entry rows continue the
 * same card below it. cardOf, contentOf and the static restoreButtonRect and disclosureRect
 * compute all layout from the row rectangle alone, so painting and editorEvent's hit tests use the
 * same rectangles. Texts come from the model's roles and expansion from the view. A click on the
 * button emits restoreRequested, and a click on the disclosure line toggles the row in the view.
 */
#include "HalvaneApp/History/HistoryRunDelegate.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTreeView>

#include "HalvaneApp/History/HistoryRunsModel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/RowPainter.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Storage/CleanupRunSummary.h"

namespace halvane {

namespace {

// Space between the row's edges and the card, on the left and right.
constexpr int listInset = 20;
// Only run rows give this much of their top to the gap between cards.
constexpr int runGap = 12;
constexpr int padding = 12;
constexpr int titleHeight = 22;
constexpr int detailHeight = 18;
constexpr int disclosureHeight = 20;

// For a run row with top 0, the card starts at y 12; an entry row's card runs flush to the row's
// top.
QRect cardOf(const QRect &row, bool isRun)
{
    return row.adjusted(listInset, isRun ? runGap : 0, -listInset, 0);
}

// Run rows are also padded at the top; entry rows are padded only at the sides.
QRect contentOf(const QRect &row, bool isRun)
{
    return cardOf(row, isRun).adjusted(padding, isRun ? padding : 0, -padding, 0);
}

// A run counts as open only if the view has it expanded and it has entry rows. An expanded run
// with no entries still closes its own card.
bool isOpen(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *view = qobject_cast<const QTreeView *>(option.widget);
    return view && view->isExpanded(index) && index.model()->rowCount(index) > 0;
}

} // namespace

HistoryRunDelegate::HistoryRunDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize HistoryRunDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Two fixed heights, chosen by whether the index is a run.
    return {option.rect.width(), HistoryRunsModel::isRun(index) ? runRowHeight : entryRowHeight};
}

QRect HistoryRunDelegate::restoreButtonRect(const QRect &row, bool restoring)
{
    const QRect content = contentOf(row, true);
    // The width follows the button's text, which changes with the restoring state, so paint and
    // editorEvent pass the same flag.
    const int width = RowPainter::buttonWidth(HistoryRunsModel::restoreButtonText(restoring), true);
    // The middle of the title and detail block: (22 + 18) / 2 = 20 below content's top. For a row
    // with top 0 that is y 24 + 20 = 44.
    const int middle = content.top() + (titleHeight + detailHeight) / 2;
    return {content.right() - width + 1, middle - RowPainter::buttonHeight / 2, width, RowPainter::buttonHeight};
}

QRect HistoryRunDelegate::disclosureRect(const QRect &row)
{
    const QRect content = contentOf(row, true);
    // Starts 22 + 18 + 12 = 52 below content's top. For a row with top 0 it spans y 76 to 95.
    return {content.left(), content.top() + titleHeight + detailHeight + 12, content.width(), disclosureHeight};
}

void HistoryRunDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const HistoryRunsModel *>(index.model());
    if (!model)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (const CleanupRunSummary *run = model->run(index)) {
        const QRect row = option.rect;
        const QRect card = cardOf(row, true);
        // The run's card closes at its own row unless entry rows follow.
        RowPainter::cardPart(painter, card, true, !isOpen(option, index));
        const QRect content = contentOf(row, true);
        int right = content.right();
        if (run->isRestored()) {
            const QString word = QStringLiteral("Restored");
            const int width = QFontMetrics(TextStyles::caption()).horizontalAdvance(word);
            // The 16-pixel-high word is centred on the title and detail block.
            const int top = content.top() + (titleHeight + detailHeight) / 2 - 8;
            RowPainter::text(painter, QRect(right - width + 1, top, width, 16), word, TextStyles::caption(),
                             Palette::green());
            // The 12-pixel symbol ends 5 pixels before the word. Moving right by width + 22 then
            // stops the title 6 pixels short of the symbol.
            RowPainter::symbol(painter, QPoint(right - width - 16, top + 2), QStringLiteral("arrow.uturn.backward.circle.fill"),
                               Palette::green(), 12);
            right -= width + 22;
        } else {
            // The restoring state comes from the model, not the run, so every unrestored row shows
            // the same button state.
            const bool restoring = model->isRestoring();
            const QRect button = restoreButtonRect(row, restoring);
            RowPainter::button(painter, button, index.data(HistoryRunsModel::RestoreButtonRole).toString(),
                               QStringLiteral("arrow.uturn.backward"), Buttons::Style::prominent, !restoring);
            // Title and detail stop 12 pixels before the button.
            right = button.left() - 12;
        }
        RowPainter::text(painter, QRect(content.left(), content.top(), right - content.left(), titleHeight),
                         run->formattedDate(), TextStyles::headline(), Palette::primaryText());
        RowPainter::text(painter,
                         QRect(content.left(), content.top() + titleHeight, right - content.left(), detailHeight),
                         index.data(HistoryRunsModel::DetailRole).toString(),
                         TextStyles::subheadline(), Palette::secondaryText());
        const QRect disclosure = disclosureRect(row);
        const auto *view = qobject_cast<const QTreeView *>(option.widget);
        // The chevron follows the view's expansion alone, even for a run without entries.
        const bool expanded = view && view->isExpanded(index);
        RowPainter::symbol(painter, QPoint(disclosure.left(), disclosure.center().y() - 6),
                           expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                           Palette::secondaryText(), 12);
        // The text starts 18 pixels right of the chevron.
        RowPainter::text(painter, disclosure.adjusted(18, 0, 0, 0),
                         index.data(HistoryRunsModel::DisclosureRole).toString(), TextStyles::caption(),
                         Palette::primaryText());
        RowPainter::focusRing(painter, option, card);
    } else if (model->entry(index)) {
        const QRect row = option.rect;
        // The last entry of a run draws the card's closing edge.
        const bool last = index.row() == model->rowCount(index.parent()) - 1;
        RowPainter::cardPart(painter, cardOf(row, false), false, last);
        // Entries are indented 18 under the run's text, and the last one gives up 6 pixels at the
        // bottom before the card closes.
        const QRect content = contentOf(row, false).adjusted(18, 0, 0, last ? -6 : 0);
        const QString size = index.data(HistoryRunsModel::SizeRole).toString();
        const int sizeWidth = QFontMetrics(TextStyles::caption2()).horizontalAdvance(size);
        RowPainter::symbol(painter, QPoint(content.left(), content.center().y() - 6), QStringLiteral("doc"),
                           Palette::secondaryText(), 12);
        RowPainter::text(painter, QRect(content.right() - sizeWidth + 1, content.top(), sizeWidth, content.height()),
                         size, TextStyles::caption2(), Palette::secondaryText());
        // The name gets what is left after the 18-pixel icon column, the size and a 12-pixel gap.
        RowPainter::text(painter,
                         QRect(content.left() + 18, content.top(), content.width() - 18 - sizeWidth - 12,
                               content.height()),
                         index.data(Qt::DisplayRole).toString(), TextStyles::caption(),
                         Palette::primaryText(), Qt::ElideMiddle);
        RowPainter::focusRing(painter, option, cardOf(row, false).adjusted(4, 0, -4, 0));
    }
    painter->restore();
}

bool HistoryRunDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    const auto *runs = qobject_cast<const HistoryRunsModel *>(model);
    // Only mouse-button releases are handled here; every other event goes to the base class.
    if (!runs || event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const CleanupRunSummary *run = runs->run(index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // A release over an entry row, or by any other button, is not consumed.
    if (!run || mouse->button() != Qt::LeftButton)
        return false;
    const QPoint point = mouse->position().toPoint();
    // Hit-tested with the same restoring flag that sized the painted button.
    if (!run->isRestored() && restoreButtonRect(option.rect, runs->isRestoring()).contains(point)) {
        // The disabled button takes the click and does nothing, as a widget would.
        if (!runs->isRestoring())
            Q_EMIT restoreRequested(index);
        return true;
    }
    // A click anywhere on the disclosure line toggles the run in the view. option.widget is const,
    // so a cast is needed to expand the run.
    if (disclosureRect(option.rect).contains(point)) {
        if (auto *view = qobject_cast<QTreeView *>(const_cast<QWidget *>(option.widget)))
            view->setExpanded(index, !view->isExpanded(index));
        return true;
    }
    // Other clicks on the run row are not consumed.
    return false;
}

} // namespace halvane
