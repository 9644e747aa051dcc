/*
 * Paints and handles clicks for the two-level tree that ProposalGroupsModel provides: group rows
 * with a chevron, checkbox, folder symbol, editable name field and count, and move rows with a
 * checkbox, symbol, name, optional Folder tag, origin note, path and size. A group row and its
 * move rows each draw a piece of one card, with the last move row closing it. The static rect
 * helpers (chevronRect, checkboxRect and nameFieldRect) are shared by painting, editor placement
 * and the hit tests in editorEvent, so what is drawn and what is clicked always line up. Renaming
 * uses a QLineEdit that writes every keystroke straight to the model, so setModelData is left
 * empty. Chevron and checkbox clicks toggle their roles on mouse release.
 */
#include "HalvaneApp/Organizer/ProposalDelegate.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "HalvaneApp/Organizer/ProposalGroupsModel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/RowPainter.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

constexpr int chevronSize = 14;
constexpr int symbolSize = 16;
constexpr int headerSpacing = 8;
constexpr int rowSpacing = 10;
constexpr int moveTop = 10; // the spacing above a row and its own margin
// Height of a move's two text lines; moveCentre centres them inside the row.
constexpr int moveContentHeight = 36;
constexpr int nameFieldHeight = 24;

// Shared by the painted field and the editor, so an empty name looks the same whether or not it is
// being edited.
const QString placeholder = QStringLiteral("Category Name");
const QString folderTag = QStringLiteral("Folder");

// The moves' cards stand out from the section they are in.
QColor cardFill()
{
    return Palette::contentBackground();
}

// Insets only horizontally, by cardPadding on each side; the vertical extent is unchanged.
QRect contentOf(const QRect &row)
{
    return row.adjusted(ProposalDelegate::cardPadding, 0, -ProposalDelegate::cardPadding, 0);
}

// The group row starts with cardGap of empty space above the card, then cardPadding, then the
// header, whose middle this returns.
int headerCentre(const QRect &groupRow)
{
    return groupRow.top() + ProposalDelegate::cardGap + ProposalDelegate::cardPadding
           + ProposalDelegate::headerHeight / 2;
}

int moveCentre(const QRect &moveRow)
{
    // Example: a move row at top 200 is centred at 200 + 10 + 18 = 228.
    return moveRow.top() + moveTop + moveContentHeight / 2;
}

QFont tagFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont nameFont()
{
    QFont font = TextStyles::body();
    font.setWeight(QFont::Medium);
    return font;
}

int textWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

bool isEnabled(const QModelIndex &index, Qt::ItemFlag flag)
{
    // Tests the given flag in the item's flags, not only ItemIsEnabled.
    return index.flags().testFlag(flag);
}

} // namespace

ProposalDelegate::ProposalDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

// Indexes from any other model are sized as group rows; the last move of a group gets its own
// height because it also closes the card.
QSize ProposalDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const ProposalGroupsModel *>(index.model());
    if (!model || ProposalGroupsModel::isGroup(index))
        return {option.rect.width(), groupRowHeight};
    return {option.rect.width(), model->isLastChild(index) ? lastMoveRowHeight : moveRowHeight};
}

QRect ProposalDelegate::chevronRect(const QRect &groupRow)
{
    // Sits at the content's left edge, vertically centred on the header.
    return {contentOf(groupRow).left(), headerCentre(groupRow) - chevronSize / 2, chevronSize, chevronSize};
}

QRect ProposalDelegate::checkboxRect(const QRect &row, bool isGroup)
{
    if (isGroup) {
        const QRect chevron = chevronRect(row);
        // QRect::right() is left + width - 1, so right() + 1 is the first pixel past the chevron.
        return {chevron.right() + 1 + headerSpacing, headerCentre(row) - RowPainter::checkboxSize / 2,
                RowPainter::checkboxSize, RowPainter::checkboxSize};
    }
    return {contentOf(row).left(), moveCentre(row) - RowPainter::checkboxSize / 2, RowPainter::checkboxSize,
            RowPainter::checkboxSize};
}

QRect ProposalDelegate::nameFieldRect(const QRect &groupRow, const QString &countText)
{
    const QRect content = contentOf(groupRow);
    // Skips the checkbox, a gap, the folder symbol and another gap, the same steps paintGroup uses
    // to place that symbol.
    const int left = checkboxRect(groupRow, true).right() + 1 + headerSpacing + symbolSize + headerSpacing;
    // The room runs up to the right-aligned count and its gap. The clamp keeps the field at least
    // 40px wide even on a narrow row and at most nameFieldWidth on a wide one.
    const int room = content.right() + 1 - textWidth(TextStyles::caption(), countText) - headerSpacing - left;
    return {left, headerCentre(groupRow) - nameFieldHeight / 2, std::clamp(room, 40, nameFieldWidth), nameFieldHeight};
}

void ProposalDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Indexes from other models draw nothing.
    if (!qobject_cast<const ProposalGroupsModel *>(index.model()))
        return;
    // Saved and restored so the antialiasing and pens set while painting don't carry over to the
    // view's other painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (ProposalGroupsModel::isGroup(index))
        paintGroup(painter, option, index);
    else
        paintMove(painter, option, index);
    painter->restore();
}

void ProposalDelegate::paintGroup(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    const QRect row = option.rect;
    const bool collapsed = index.data(ProposalGroupsModel::CollapsedRole).toBool();
    // A group with no child rows is drawn as a closed card, like a collapsed one.
    const bool hasMoves = index.model()->rowCount(index) > 0;
    // The card starts cardGap below the row's top, which leaves the gap between consecutive
    // groups.
    const QRect card = row.adjusted(0, cardGap, 0, 0);
    // The same collapsed || !hasMoves condition also decides the divider and the focus ring's
    // bottom inset below.
    RowPainter::cardPart(painter, card, true, collapsed || !hasMoves, cardFill());
    const QRect content = contentOf(row);

    const QRect chevron = chevronRect(row);
    // Drawn 1px inside its rect at 12px; it points right when collapsed and down when expanded.
    RowPainter::symbol(painter, chevron.topLeft() + QPoint(1, 1),
                       collapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"),
                       Palette::secondaryText(), chevronSize - 2);
    RowPainter::checkbox(painter, option, checkboxRect(row, true),
                         index.data(Qt::CheckStateRole).toInt() == Qt::Checked,
                         isEnabled(index, Qt::ItemIsUserCheckable));
    const QRect box = checkboxRect(row, true);
    RowPainter::symbol(painter, QPoint(box.right() + 1 + headerSpacing, headerCentre(row) - symbolSize / 2),
                       QStringLiteral("folder.fill"), Palette::accent(), symbolSize);

    const QString count = index.data(ProposalGroupsModel::CountRole).toString();
    // The same rect that updateEditorGeometry gives the editor, so the editor opens exactly over
    // the painted field.
    const QRect field = nameFieldRect(row, count);
    // The field as a text field looks; it opens for typing when clicked, over this.
    QPainterPath shape;
    // The half-pixel inset puts the 1px stroke on pixel centres, inside the field's bounds.
    shape.addRoundedRect(QRectF(field).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter->fillPath(shape, Palette::contentBackground());
    painter->setPen(QPen(Palette::withOpacity(Palette::primaryText(), 0.25), 1));
    painter->drawPath(shape);
    const QString name = index.data(Qt::DisplayRole).toString();
    // Text is inset 7px; an empty name shows the placeholder in the secondary colour.
    RowPainter::text(painter, field.adjusted(7, 0, -7, 0), name.isEmpty() ? placeholder : name, TextStyles::body(),
                     name.isEmpty() ? Palette::secondaryText() : Palette::primaryText());
    const int countWidth = textWidth(TextStyles::caption(), count);
    // Right-aligned to the content edge, in the space nameFieldRect keeps free for it.
    RowPainter::text(painter, QRect(content.right() + 1 - countWidth, field.top(), countWidth, field.height()), count,
                     TextStyles::caption(), Palette::secondaryText());

    // The divider runs along the row's bottom only when move rows follow it in the same card.
    if (!collapsed && hasMoves) {
        painter->fillRect(QRect(content.left(), row.bottom(), content.width(), 1),
                          Palette::withOpacity(Palette::primaryText(), 0.12));
    }
    // When the card continues into moves, the ring has no bottom inset, so it meets the row below.
    RowPainter::focusRing(painter, option, card.adjusted(2, 2, -2, collapsed || !hasMoves ? -2 : 0));
}

void ProposalDelegate::paintMove(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    // Non-null here, because paint returns early for any other model.
    const auto *model = qobject_cast<const ProposalGroupsModel *>(index.model());
    const QRect row = option.rect;
    RowPainter::cardPart(painter, row, false, model->isLastChild(index), cardFill());
    const QRect content = contentOf(row);
    const int centre = moveCentre(row);

    const QRect box = checkboxRect(row, false);
    RowPainter::checkbox(painter, option, box, index.data(Qt::CheckStateRole).toInt() == Qt::Checked,
                         isEnabled(index, Qt::ItemIsUserCheckable));
    const bool isDirectory = index.data(ProposalGroupsModel::IsDirectoryRole).toBool();
    const int symbolLeft = box.right() + 1 + rowSpacing;
    RowPainter::symbol(painter, QPoint(symbolLeft, centre - symbolSize / 2),
                       isDirectory ? QStringLiteral("folder.fill") : QStringLiteral("doc.fill"),
                       isDirectory ? Palette::accent() : Palette::secondaryText(), symbolSize);

    // The size is right-aligned in a 20px box centred on the row.
    const QString size = index.data(ProposalGroupsModel::SizeRole).toString();
    const int sizeWidth = textWidth(TextStyles::caption(), size);
    RowPainter::text(painter, QRect(content.right() + 1 - sizeWidth, centre - 10, sizeWidth, 20), size,
                     TextStyles::caption(), Palette::secondaryText());

    const int left = symbolLeft + symbolSize + rowSpacing;
    const int right = content.right() + 1 - sizeWidth - rowSpacing;
    // Clamped at 0 so a very narrow row gives empty text rects instead of negative widths.
    const int width = std::max(right - left, 0);
    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics pathMetrics(TextStyles::caption2());
    // Centres the two lines and their 2px gap as a block on the row's centre.
    const int top = centre - (nameMetrics.height() + 2 + pathMetrics.height()) / 2;

    // Name line: the name as it is, then the tag of a folder.
    const QString name = index.data(Qt::DisplayRole).toString();
    // The tag is its text width plus 10px of padding, and 0 for files.
    const int tagWidth = isDirectory ? textWidth(tagFont(), folderTag) + 10 : 0;
    // The name takes its natural width plus one, but no more than what leaves room for the tag and
    // its 6px gap. Example: width 300 and tag 50 allow 244; a name 100px wide gets 101, and the
    // tag starts at left + 107.
    const int nameWidth = std::min(textWidth(nameFont(), name) + 1, std::max(width - (tagWidth ? tagWidth + 6 : 0), 0));
    RowPainter::text(painter, QRect(left, top, nameWidth, nameMetrics.height()), name, nameFont(),
                     Palette::primaryText(), Qt::ElideMiddle);
    if (isDirectory) {
        const int tagHeight = QFontMetrics(tagFont()).height() + 2;
        // Placed right after the name, so a short name keeps the tag beside it.
        const QRect tag(left + nameWidth + 6, top + (nameMetrics.height() - tagHeight) / 2, tagWidth, tagHeight);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(tag), 4, 4);
        painter->fillPath(shape, Palette::withOpacity(Palette::accent(), 0.15));
        RowPainter::text(painter, tag, folderTag, tagFont(), Palette::accent(), Qt::ElideRight, Qt::AlignCenter);
    }

    // Path line: where it was found, when that says more than its name, and where it goes.
    const int pathTop = top + nameMetrics.height() + 2;
    int pathLeft = left;
    const QString from = index.data(ProposalGroupsModel::FromRole).toString();
    if (!from.isEmpty()) {
        const QString note = from + QStringLiteral(" •");
        // The note is capped at two fifths of the width, for example 120px of 300, so the path
        // keeps most of the line.
        const int noteWidth = std::min(textWidth(TextStyles::caption2(), note) + 1, width * 2 / 5);
        RowPainter::text(painter, QRect(pathLeft, pathTop, noteWidth, pathMetrics.height()), note,
                         TextStyles::caption2(), Palette::secondaryText(), Qt::ElideMiddle);
        pathLeft += noteWidth + 4;
    }
    // The path gets whatever is left of the line, never less than 0.
    RowPainter::text(painter, QRect(pathLeft, pathTop, std::max(left + width - pathLeft, 0), pathMetrics.height()),
                     index.data(ProposalGroupsModel::PathRole).toString(), TextStyles::caption2(),
                     Palette::secondaryText(), Qt::ElideMiddle);
    // The last move leaves an extra 8px at the bottom, below the closed card.
    RowPainter::focusRing(painter, option, row.adjusted(4, 4, -4, model->isLastChild(index) ? -8 : 0));
}

QWidget *ProposalDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // Only groups can be renamed; returning null gives move rows no editor.
    if (!ProposalGroupsModel::isGroup(index))
        return nullptr;
    auto *field = new QLineEdit(parent);
    field->setPlaceholderText(placeholder);
    field->setFont(TextStyles::body());
    field->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 2px solid %2; border-radius: 5px;"
                                        " padding: 0 4px; }")
                             .arg(Palette::css(Palette::contentBackground()), Palette::css(Palette::focusRing())));
    // Every change of the text is a rename of its own, as it is typed.
    const QPersistentModelIndex group(index);
    connect(field, &QLineEdit::textEdited, field, [group](const QString &text) {
        if (group.isValid())
            const_cast<QAbstractItemModel *>(group.model())->setData(group, text, Qt::EditRole);
    });
    // Remembered so that closeOpenEditor can close the most recently opened field.
    m_editor = field;
    return field;
}

void ProposalDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *field = qobject_cast<QLineEdit *>(editor);
    // Once the user has typed, the field's text is kept, because this can be called again when the
    // model reports a change to the group during editing.
    if (field && !field->isModified())
        field->setText(index.data(Qt::EditRole).toString());
}

// Left empty: every keystroke has already been written by the textEdited handler.
void ProposalDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
}

void ProposalDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    // Placed over the name field painted for the same row and count.
    editor->setGeometry(nameFieldRect(option.rect, index.data(ProposalGroupsModel::CountRole).toString()));
}

void ProposalDelegate::closeOpenEditor()
{
    // NoHint closes the field without moving to another item.
    if (m_editor)
        Q_EMIT closeEditor(m_editor, QAbstractItemDelegate::NoHint);
}

bool ProposalDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // Only left-button presses and releases are handled here; everything else goes to the base
    // class.
    const bool press = event->type() == QEvent::MouseButtonPress;
    if ((!press && event->type() != QEvent::MouseButtonRelease)
        || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const QPoint point = static_cast<QMouseEvent *>(event)->position().toPoint();
    const bool isGroup = ProposalGroupsModel::isGroup(index);
    // A little room around the small targets.
    const bool onCheckbox = checkboxRect(option.rect, isGroup).adjusted(-4, -4, 4, 4).contains(point);
    // Both the press and the release on the name field count as handled; editing starts on the
    // press, and only when the group is editable.
    if (isGroup && nameFieldRect(option.rect, index.data(ProposalGroupsModel::CountRole).toString()).contains(point)) {
        if (press && isEnabled(index, Qt::ItemIsEditable)) {
            if (auto *view = qobject_cast<QAbstractItemView *>(const_cast<QWidget *>(option.widget)))
                view->edit(index);
        }
        return true;
    }
    // Other presses go back to the view for its usual handling; toggles act on the release.
    if (press)
        return false;
    // The chevron hit area also gets 4px of slack; a release there flips CollapsedRole.
    if (isGroup && chevronRect(option.rect).adjusted(-4, -4, 4, 4).contains(point)) {
        model->setData(index, !index.data(ProposalGroupsModel::CollapsedRole).toBool(),
                       ProposalGroupsModel::CollapsedRole);
        return true;
    }
    // Checked becomes Unchecked, and any other state, including partially checked, becomes
    // Checked.
    if (onCheckbox) {
        if (isEnabled(index, Qt::ItemIsUserCheckable))
            model->setData(index, index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                           Qt::CheckStateRole);
        // A click on a checkbox that cannot be checked still counts as handled, so it has no other
        // effect.
        return true;
    }
    // Releases anywhere else are left to the view.
    return false;
}

} // namespace halvane
