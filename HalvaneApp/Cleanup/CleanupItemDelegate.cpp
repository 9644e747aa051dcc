/*
 * Paints each row of the cleanup list and turns clicks and tooltip requests on a row into actions.
 * paint asks the model whether an index is a header and draws either a category header or an item
 * row, then draws the focus ring over either kind. The static rectangle helpers are the one place
 * that says where the checkbox, reveal button and badge lie, so painting, click handling and
 * tooltips all test the same areas. An item row is laid out from both ends: checkbox and symbol
 * from the left, then reveal button, size column and badge from the right, with name and path
 * filling the gap between.
 */
#include "HalvaneApp/Cleanup/CleanupItemDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "HalvaneApp/Cleanup/CleanupItemsModel.h"
#include "HalvaneApp/UI/FileRowClicks.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/RowPainter.h"
#include "HalvaneApp/UI/SymbolIcons.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"

namespace halvane {

namespace {

// Layout sizes in pixels. Changing one moves the rectangles used both for painting and for hit
// testing.
constexpr int horizontalInset = 10;
constexpr int spacing = 12;
constexpr int checkboxSize = 16;
constexpr int symbolFrame = 24;
constexpr int symbolSize = 18;
constexpr int sizeFrame = 80;
constexpr int revealSize = 22;
constexpr int badgeHeight = 20;

// Each label returns inside the switch, and the marker after it tells the compiler that control
// does not fall out of it.
QColor riskColor(RiskLabel label)
{
    switch (label) {
    case RiskLabel::safe:
        return Palette::green();
    case RiskLabel::review:
        return Palette::orange();
    case RiskLabel::manual:
        return Palette::secondaryText();
    }
    Q_UNREACHABLE();
}

// The row minus the side insets; a row spanning x 0..399 gives content spanning 10..389.
QRect rowContent(const QRect &row)
{
    return row.adjusted(horizontalInset, 0, -horizontalInset, 0);
}

// Takes the text after the last '/', so a url ending in '/' gives an empty name.
QString fileName(const FileItem &item)
{
    return item.url().section(QLatin1Char('/'), -1);
}

} // namespace

CleanupItemDelegate::CleanupItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize CleanupItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Width follows the view; height depends only on whether the row is a header (34) or an item
    // (46).
    return {option.rect.width(), CleanupItemsModel::isHeader(index) ? headerRowHeight : itemRowHeight};
}

QRect CleanupItemDelegate::checkboxRect(const QRect &row)
{
    const QRect content = rowContent(row);
    // Centred vertically: for a row with top 0 and height 46, center().y() is 22, so the box spans
    // y 14..29.
    return {content.left(), row.center().y() - checkboxSize / 2, checkboxSize, checkboxSize};
}

QRect CleanupItemDelegate::revealRect(const QRect &row)
{
    const QRect content = rowContent(row);
    // The +1 makes the button's right edge equal content.right(); with content spanning 10..389
    // the button spans 368..389.
    return {content.right() - revealSize + 1, row.center().y() - revealSize / 2, revealSize, revealSize};
}

QRect CleanupItemDelegate::badgeRect(const QRect &row, const FileItem &item)
{
    const int width = RowPainter::badgeWidth(RiskLabels::title(item.riskLabel()), TextStyles::caption2(), true);
    // The badge ends just left of the size column: with the reveal button at 368, the edge is 368
    // - 12 - 80 - 12 = 264, and the badge's width comes from its title text.
    const int right = revealRect(row).left() - spacing - sizeFrame - spacing;
    return {right - width, row.center().y() - badgeHeight / 2, width, badgeHeight};
}

void CleanupItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // An index from any other model paints nothing.
    const auto *model = qobject_cast<const CleanupItemsModel *>(index.model());
    if (!model)
        return;
    // Fonts, pens and render hints change below; restore puts the painter back for the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (CleanupItemsModel::isHeader(index)) {
        paintHeader(painter, option, index);
    } else if (const FileItem *item = model->item(index)) {
        paintItem(painter, option, *item);
    }
    // Drawn after the content, for headers and items alike, with the same 2/1 inset as the
    // selection background.
    RowPainter::focusRing(painter, option, option.rect.adjusted(2, 1, -2, -1));
    painter->restore();
}

void CleanupItemDelegate::paintHeader(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const QRect content = rowContent(option.rect);
    // Only reached from paint after isHeader, and category() gives a value for a header row that
    // is in range.
    const ScanCategory category = *qobject_cast<const CleanupItemsModel *>(index.model())->category(index);
    const QString figures = QStringLiteral("%1 items • %2")
                                .arg(index.data(CleanupItemsModel::ItemCountRole).toLongLong())
                                .arg(formattedByteCount(index.data(CleanupItemsModel::TotalBytesRole).toLongLong()));

    painter->setFont(TextStyles::caption());
    painter->setPen(Palette::secondaryText());
    // The figures are measured first so the name can take the rest: it starts 22 px in (16 px
    // symbol plus gap) and gives up the figures' width plus spacing.
    const int figuresWidth = QFontMetrics(TextStyles::caption()).horizontalAdvance(figures);
    painter->drawText(QRect(content.right() - figuresWidth + 1, content.top(), figuresWidth, content.height()),
                      Qt::AlignRight | Qt::AlignVCenter, figures);

    // The ratio is cut to an integer before the symbol is rendered at it, so a ratio of 1.5
    // renders at 1.
    const int dpr = int(painter->device()->devicePixelRatioF());
    const QPixmap symbol = SymbolIcons::pixmap(ScanCategories::systemImage(category), Palette::accent(), 16, dpr);
    // A 16 px symbol, centred by moving up half its height.
    painter->drawPixmap(QPoint(content.left(), option.rect.center().y() - 8), symbol);
    painter->setFont(TextStyles::headline());
    painter->setPen(Palette::primaryText());
    const QRect nameRect(content.left() + 22, content.top(), content.width() - 22 - figuresWidth - spacing,
                         content.height());
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(TextStyles::headline())
                          .elidedText(ScanCategories::displayName(category), Qt::ElideRight, nameRect.width()));
}

void CleanupItemDelegate::paintItem(QPainter *painter, const QStyleOptionViewItem &option, const FileItem &item) const
{
    const QRect row = option.rect;
    const int dpr = int(painter->device()->devicePixelRatioF());
    // Selected rows get a faint rounded accent fill with the same inset as the focus ring.
    if (item.isSelected()) {
        QPainterPath background;
        background.addRoundedRect(QRectF(row.adjusted(2, 1, -2, -1)), 6, 6);
        painter->fillPath(background, Palette::withOpacity(Palette::accent(), 0.08));
    }

    const QRect box = checkboxRect(row);
    // The last argument passes whether the row's risk label allows selection.
    RowPainter::checkbox(painter, option, box, item.isSelected(), RiskLabels::isSelectable(item.riskLabel()));

    // Starts one pixel past the checkbox. With content starting at 10, the box spans 10..25, left
    // becomes 38, the symbol sits at 38 + 3 = 41 inside its 24 px frame, and left moves on to 74.
    int left = box.right() + 1 + spacing;
    const QPixmap symbol = SymbolIcons::pixmap(ScanCategories::systemImage(item.category()), Palette::accent(),
                                               symbolSize, dpr);
    painter->drawPixmap(QPoint(left + (symbolFrame - symbolSize) / 2, row.center().y() - symbolSize / 2), symbol);
    left += symbolFrame + spacing;

    const QRect reveal = revealRect(row);
    // A 16 px magnifier inset by 3 sits centred in the 22 px button: (22 - 16) / 2 = 3.
    painter->drawPixmap(QPoint(reveal.left() + 3, reveal.top() + 3),
                        SymbolIcons::pixmap(QStringLiteral("magnifyingglass"), Palette::secondaryText(), 16, dpr));

    // An 80 px column, right-aligned, ending one spacing before the reveal button.
    const QRect sizeRect(reveal.left() - spacing - sizeFrame, row.top(), sizeFrame, row.height());
    painter->setFont(TextStyles::bold(TextStyles::subheadline()));
    painter->setPen(Palette::primaryText());
    painter->drawText(sizeRect, Qt::AlignRight | Qt::AlignVCenter, item.formattedSize());

    const QRect badge = badgeRect(row, item);
    RowPainter::badge(painter, badge, RiskLabels::title(item.riskLabel()), TextStyles::caption2(),
                      riskColor(item.riskLabel()), RiskLabels::systemImage(item.riskLabel()));

    // Name over relative path, each on one line, cut where it meets the badge.
    const int textWidth = std::max(badge.left() - spacing - left, 0);
    // Name line, 2 px gap and path line form one block centred on the row. The text width is
    // clamped at 0 so a badge reaching the symbol leaves no negative width.
    const QFontMetrics nameMetrics(TextStyles::body());
    const QFontMetrics pathMetrics(TextStyles::caption2());
    const int blockHeight = nameMetrics.height() + 2 + pathMetrics.height();
    const int top = row.center().y() - blockHeight / 2;
    painter->setFont(TextStyles::body());
    painter->setPen(Palette::primaryText());
    // Middle elision keeps both ends of the name visible, such as its extension.
    painter->drawText(QRect(left, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(fileName(item), Qt::ElideMiddle, textWidth));
    painter->setFont(TextStyles::caption2());
    painter->setPen(Palette::secondaryText());
    painter->drawText(QRect(left, top + nameMetrics.height() + 2, textWidth, pathMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      pathMetrics.elidedText(item.relativePath(), Qt::ElideMiddle, textWidth));
}

bool CleanupItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                      const QModelIndex &index)
{
    auto *items = qobject_cast<CleanupItemsModel *>(model);
    // FileRowClicks handles clicks on items of this model's rows only. The reveal callback goes
    // through the model, which maps the index to a list position.
    const std::optional<bool> handled =
        items ? FileRowClicks::handle(event, model, index, items->item(index), checkboxRect(option.rect),
                                      revealRect(option.rect), [items, index] { items->reveal(index); })
              : std::nullopt;
    // Whatever FileRowClicks leaves undecided, like events from another model, goes to the base
    // class.
    return handled ? *handled : QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool CleanupItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const auto *items = qobject_cast<const CleanupItemsModel *>(index.model());
    const FileItem *item = items ? items->item(index) : nullptr;
    // Header rows and events other than tooltips get the base handling.
    if (!item || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString tip;
    // The reveal button is tested first, then the badge, and anywhere else on the row shows the
    // item's full url.
    if (revealRect(option.rect).contains(event->pos()))
        tip = localized("action.reveal_in_finder");
    else if (badgeRect(option.rect, *item).contains(event->pos()))
        tip = RiskLabels::explanation(item->riskLabel());
    else
        tip = item->url();
    QToolTip::showText(event->globalPos(), tip, view);
    // True marks the tooltip request as handled.
    return true;
}

} // namespace halvane
