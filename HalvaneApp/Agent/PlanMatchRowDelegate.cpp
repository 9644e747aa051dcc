#include "HalvaneApp/Agent/PlanMatchRowDelegate.h"

#include <algorithm>
#include <limits>

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "HalvaneApp/Agent/PlanMatchRowsModel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/RowPainter.h"
#include "HalvaneApp/UI/TextStyles.h"

namespace halvane {

namespace {

constexpr int inset = 8;
constexpr int spacing = 12;
constexpr int pathGap = 2;
constexpr int badgeHorizontalInset = 6;
constexpr int badgeVerticalInset = 2;
constexpr int badgeRadius = 4;
constexpr int tileRadius = 6;

QFont nameFont()
{
    QFont font = TextStyles::body();
    font.setWeight(QFont::Medium);
    return font;
}

QFont badgeFont()
{
    return TextStyles::bold(TextStyles::caption2());
}

QColor badgeColor(PlanMatchRowsModel::Badge badge)
{
    switch (badge) {
    case PlanMatchRowsModel::Badge::organize:
        return Palette::accent();
    case PlanMatchRowsModel::Badge::safe:
        return Palette::green();
    case PlanMatchRowsModel::Badge::review:
        return Palette::orange();
    case PlanMatchRowsModel::Badge::manual:
        return Palette::red();
    }
    Q_UNREACHABLE();
}

bool isLastRow(const QModelIndex &index)
{
    return index.row() == index.model()->rowCount(index.parent()) - 1;
}

// The size and the badge take columns of one width on every row, as wide as their widest
// text, so that a row's height depends on its name alone and the sizes line up.
struct Columns
{
    int size;
    int badge;
    int badgeHeight;
};

const Columns &columns()
{
    static const Columns widths = [] {
        const QFontMetrics sizeMetrics(TextStyles::caption());
        const QFontMetrics badgeMetrics(badgeFont());
        Columns result{std::max(sizeMetrics.horizontalAdvance(QStringLiteral("999.99 GB")),
                                sizeMetrics.horizontalAdvance(QStringLiteral("999 bytes"))),
                       0, badgeMetrics.height() + 2 * badgeVerticalInset};
        for (const auto badge : {PlanMatchRowsModel::Badge::organize, PlanMatchRowsModel::Badge::safe,
                                 PlanMatchRowsModel::Badge::review, PlanMatchRowsModel::Badge::manual})
            result.badge = std::max(result.badge, badgeMetrics.horizontalAdvance(PlanMatchRowsModel::badgeText(badge))
                                                      + 2 * badgeHorizontalInset);
        return result;
    }();
    return widths;
}

// The parts of a row, laid out from its right edge: the badge, then the size, then the
// room left for the name and path.
struct Parts
{
    QRect tile;
    QRect checkbox;
    QRect texts;
    QRect size;
    QRect badgeColumn;
};

Parts partsOf(const QModelIndex &index, const QRect &row)
{
    Parts parts;
    parts.tile = row.adjusted(0, 0, 0, isLastRow(index) ? 0 : -PlanMatchRowDelegate::rowGap);
    const QRect content = parts.tile.adjusted(inset, inset, -inset, -inset);
    const int middle = content.center().y();
    const Columns &widths = columns();
    parts.badgeColumn = QRect(content.right() - widths.badge + 1, middle - widths.badgeHeight / 2, widths.badge,
                              widths.badgeHeight);
    parts.size = QRect(parts.badgeColumn.left() - spacing - widths.size, content.top(), widths.size, content.height());
    parts.checkbox = QRect(content.left(), middle - RowPainter::checkboxSize / 2, RowPainter::checkboxSize,
                           RowPainter::checkboxSize);
    const int textLeft = parts.checkbox.right() + 1 + spacing;
    parts.texts = QRect(textLeft, content.top(), std::max(parts.size.left() - spacing - textLeft, 1),
                        content.height());
    return parts;
}

// The name breaks between words where it can and anywhere else where it must: a long name
// without spaces wraps too.
QTextOption nameWrapping()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays the name out at the width; returns the height of its lines.
qreal layOutName(QTextLayout &layout, int width)
{
    layout.setFont(nameFont());
    layout.setTextOption(nameWrapping());
    layout.beginLayout();
    qreal height = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// Letters past the Latin ones (a Japanese name, an emoji) may come from a fallback font
// whose lines are taller than the text style's own: such a text is laid out to be measured.
bool mayUseFallbackFont(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x024F; });
}

// The height of the path's one line.
int pathHeight(const QString &path)
{
    static const int latin = QFontMetrics(TextStyles::caption2()).height();
    if (!mayUseFallbackFont(path))
        return latin;
    QTextLayout layout(path, TextStyles::caption2());
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(oneLine);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    return std::max(latin, qCeil(line.height()));
}

} // namespace

PlanMatchRowDelegate::PlanMatchRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void PlanMatchRowDelegate::forgetRows()
{
    m_measured.clear();
}

const PlanMatchRowDelegate::Measured &PlanMatchRowDelegate::measured(const QModelIndex &index) const
{
    const int rows = index.model()->rowCount(index.parent());
    if (m_measured.size() != rows)
        m_measured.fill(Measured(), rows);
    Measured &row = m_measured[index.row()];
    if (row.nameWidth < 0) {
        const QString name = index.data(Qt::DisplayRole).toString();
        row.nameWidth = mayUseFallbackFont(name) ? std::numeric_limits<qreal>::infinity()
                                                 : QFontMetricsF(nameFont()).horizontalAdvance(name);
        row.pathHeight = pathHeight(index.data(PlanMatchRowsModel::PathRole).toString());
    }
    return row;
}

int PlanMatchRowDelegate::nameHeight(const QModelIndex &index, int width) const
{
    static const int oneLine = qCeil(QFontMetricsF(nameFont()).height());
    // Most names fit on one line; only the others are laid out.
    if (measured(index).nameWidth <= width)
        return oneLine;
    QTextLayout layout(index.data(Qt::DisplayRole).toString());
    return qCeil(layOutName(layout, width));
}

int PlanMatchRowDelegate::rowHeight(const QModelIndex &index, int width) const
{
    const Parts parts = partsOf(index, QRect(0, 0, width, 100));
    const int texts = nameHeight(index, parts.texts.width()) + pathGap + measured(index).pathHeight;
    const int content = std::max({texts, columns().badgeHeight, RowPainter::checkboxSize});
    return content + 2 * inset + (isLastRow(index) ? 0 : rowGap);
}

QSize PlanMatchRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    return {width, rowHeight(index, width)};
}

QRect PlanMatchRowDelegate::checkboxRect(const QModelIndex &index, const QRect &row)
{
    return partsOf(index, row).checkbox;
}

void PlanMatchRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const Parts parts = partsOf(index, option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(parts.tile), tileRadius, tileRadius);
    painter->fillPath(tile, Palette::windowBackground());

    const bool checkable = index.flags().testFlag(Qt::ItemIsUserCheckable);
    RowPainter::checkbox(painter, option, parts.checkbox,
                         index.data(Qt::CheckStateRole).toInt() == Qt::Checked, checkable);

    // Name over path, the pair centred in the row.
    QTextLayout name(index.data(Qt::DisplayRole).toString());
    const int nameLines = qCeil(layOutName(name, parts.texts.width()));
    const int pathLine = measured(index).pathHeight;
    const int block = nameLines + pathGap + pathLine;
    const int top = parts.texts.top() + std::max((parts.texts.height() - block) / 2, 0);
    painter->setPen(Palette::primaryText());
    name.draw(painter, QPointF(parts.texts.left(), top));
    // Room below the line for a fallback font's deeper descent (a Japanese name's path),
    // which would otherwise lose its underscores; the row's inset holds it.
    RowPainter::text(painter,
                     QRect(parts.texts.left(), top + nameLines + pathGap, parts.texts.width(), pathLine + inset / 2),
                     index.data(PlanMatchRowsModel::PathRole).toString(), TextStyles::caption2(),
                     Palette::secondaryText(), Qt::ElideMiddle, Qt::AlignLeft | Qt::AlignTop);

    // Wider than its column (another locale's figures) it grows to the left, over the gap.
    painter->setFont(TextStyles::caption());
    painter->setPen(Palette::secondaryText());
    painter->drawText(parts.size, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                      index.data(PlanMatchRowsModel::SizeTextRole).toString());

    // The badge sits at the trailing edge of its column, as wide as its word.
    const QString badgeText = index.data(PlanMatchRowsModel::BadgeTextRole).toString();
    const int badgeWidth = QFontMetrics(badgeFont()).horizontalAdvance(badgeText) + 2 * badgeHorizontalInset;
    const QRect badge = parts.badgeColumn.adjusted(parts.badgeColumn.width() - badgeWidth, 0, 0, 0);
    const QColor color = badgeColor(PlanMatchRowsModel::Badge(index.data(PlanMatchRowsModel::BadgeRole).toInt()));
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(badge), badgeRadius, badgeRadius);
    painter->fillPath(capsule, Palette::withOpacity(color, 0.15));
    painter->setFont(badgeFont());
    painter->setPen(color);
    painter->drawText(badge, Qt::AlignCenter, badgeText);

    RowPainter::focusRing(painter, option, parts.tile);
    painter->restore();
}

bool PlanMatchRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // A little room around the box, which is small to hit.
        if (!checkboxRect(index, option.rect).adjusted(-4, -4, 4, 4).contains(mouse->position().toPoint()))
            return false;
        if (index.flags().testFlag(Qt::ItemIsUserCheckable)) {
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        return true;
    }
    // Space and Select on the current row; the base refuses a row that is not checkable.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace halvane
