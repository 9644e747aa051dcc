/*
 * Paints each row of the uninstaller list and turns a left click on the row's button into an
 * uninstall request. Painting and click handling both get the button's place from buttonRect with
 * the row's rectangle, so the area that takes the click is the area drawn. The row is laid out
 * from the right: the button, then the size column to its left, and the name, version, badge and
 * last-modified line share the space left between the icon and the size. Only rows of an
 * InstalledAppsModel are painted or handled here; any other row paints nothing and its events go
 * to the base delegate.
 */
#include "HalvaneApp/Uninstaller/InstalledAppDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "HalvaneApp/Desktop/ApplicationIcons.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneApp/UI/RowPainter.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneApp/Uninstaller/InstalledAppsModel.h"

namespace halvane {

namespace {

constexpr int listInset = 20;
constexpr int padding = 8;
constexpr int iconFrame = 40;
constexpr int iconSize = 32;
constexpr int spacing = 14;
constexpr int sizeFrame = 80;

QRect contentOf(const QRect &row)
{
    // Takes the list inset and the padding off both sides: a 600-wide row at x 0 gives content
    // from x 28 to x 571.
    return row.adjusted(listInset + padding, 0, -listInset - padding, 0);
}

} // namespace

InstalledAppDelegate::InstalledAppDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_appIcon(ApplicationIcons::genericApplication())
{
}

QSize InstalledAppDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every row is rowHeight (60) tall; the width follows the view.
    return {option.rect.width(), rowHeight};
}

QRect InstalledAppDelegate::buttonRect(const QRect &row, const InstalledApp &app)
{
    // Right-aligned to the content, with the width measured from the same text the model returns
    // for ButtonRole. For a content right edge of 571 and a width of 90, the button starts at x
    // 482 (571 - 90 + 1) and is centered vertically.
    const QRect content = contentOf(row);
    const int width = RowPainter::buttonWidth(InstalledAppsModel::buttonText(app), false);
    return {content.right() - width + 1, row.center().y() - RowPainter::buttonHeight / 2, width,
            RowPainter::buttonHeight};
}

void InstalledAppDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A foreign model or a row outside the shown list leaves the row unpainted.
    const auto *model = qobject_cast<const InstalledAppsModel *>(index.model());
    const InstalledApp *app = model ? model->app(index) : nullptr;
    if (!app)
        return;
    // Saved and restored so that the pen and the antialiasing hint do not carry over to the next
    // row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    const QRect content = contentOf(row);
    // A separator sits above every row but the first, at 12% opacity of the primary text colour.
    if (index.row() > 0) {
        painter->setPen(QPen(Palette::withOpacity(Palette::primaryText(), 0.12), 1));
        painter->drawLine(content.left(), row.top(), content.right(), row.top());
    }

    // The 32-pixel icon is centered in its 40-pixel frame: (40 - 32) / 2 = 4 pixels in from the
    // content's left edge.
    const QRect iconRect(content.left() + (iconFrame - iconSize) / 2, row.center().y() - iconSize / 2, iconSize, iconSize);
    m_appIcon.paint(painter, iconRect);

    const QRect button = buttonRect(row, *app);
    // A protected application gets the bordered style and a false last argument, which matches the
    // disabled "Protected" button. Any other application gets the destructive style.
    RowPainter::button(painter, button, index.data(InstalledAppsModel::ButtonRole).toString(), {},
                       app->isSystemProtected() ? Buttons::Style::bordered : Buttons::Style::destructive,
                       !app->isSystemProtected());
    // The size column is 80 wide, spans the full row height, and sits 14 pixels left of the
    // button.
    const QRect size(button.left() - spacing - sizeFrame, row.top(), sizeFrame, row.height());
    RowPainter::text(painter, size, app->formattedSize(), TextStyles::bold(TextStyles::subheadline()),
                     Palette::primaryText(), Qt::ElideRight, Qt::AlignRight | Qt::AlignVCenter);

    const int left = content.left() + iconFrame + spacing;
    const int right = size.left() - spacing;
    const QFontMetrics nameMetrics(TextStyles::headline());
    const QFontMetrics lineMetrics(TextStyles::caption2());
    // The name line, a 3-pixel gap and the caption line are centered together as one block around
    // the row's middle.
    const int top = row.center().y() - (nameMetrics.height() + 3 + lineMetrics.height()) / 2;
    int x = left;
    // The name is clipped to the space that is left. The max with 0 keeps the width from going
    // negative when the size column reaches into the text area.
    const int nameWidth = std::min(nameMetrics.horizontalAdvance(app->name()), std::max(right - x, 0));
    RowPainter::text(painter, QRect(x, top, nameWidth, nameMetrics.height()), app->name(), TextStyles::headline(),
                     Palette::primaryText());
    // The 8-pixel gap is added even after a clipped name, so x can pass right; the later steps
    // then get a width of 0.
    x += nameWidth + 8;
    if (app->version()) {
        const QString version = QStringLiteral("v") + *app->version();
        const int width = std::min(QFontMetrics(TextStyles::caption()).horizontalAdvance(version), std::max(right - x, 0));
        RowPainter::text(painter, QRect(x, top, width, nameMetrics.height()), version, TextStyles::caption(),
                         Palette::secondaryText());
        x += width + 8;
    }
    // The badge is drawn only while space remains, and it is narrowed to that space. It is 16 tall
    // and centered on the name line.
    if (app->isSystemProtected() && x < right) {
        const QFont font = TextStyles::bold(TextStyles::caption2());
        const QString word = QStringLiteral("SYSTEM PROTECTED");
        const int width = std::min(RowPainter::badgeWidth(word, font, false) - 4, right - x);
        RowPainter::badge(painter, QRect(x, top + (nameMetrics.height() - 16) / 2, width, 16), word, font,
                          Palette::secondaryText());
    }
    // The last-modified line spans the full text width, from the icon's side to the size column,
    // below the name.
    RowPainter::text(painter, QRect(left, top + nameMetrics.height() + 3, std::max(right - left, 0), lineMetrics.height()),
                     QStringLiteral("Last modified: ") + app->formattedLastUsed(), TextStyles::caption2(),
                     Palette::secondaryText());
    // The focus ring is 4 pixels wider than the list inset on each side and 2 pixels shorter at
    // the top and bottom.
    RowPainter::focusRing(painter, option, row.adjusted(listInset - 4, 2, -listInset + 4, -2));
    painter->restore();
}

bool InstalledAppDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                       const QModelIndex &index)
{
    const auto *apps = qobject_cast<const InstalledAppsModel *>(model);
    const InstalledApp *app = apps ? apps->app(index) : nullptr;
    // Only a mouse release on a known row is handled here; other events go to the base delegate.
    if (!app || event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Returning false for other buttons or for clicks off the button leaves the click to the view,
    // for example for selection.
    if (mouse->button() != Qt::LeftButton || !buttonRect(option.rect, *app).contains(mouse->position().toPoint()))
        return false;
    // "Protected" is disabled: it takes the click and does nothing.
    if (!app->isSystemProtected())
        Q_EMIT uninstallRequested(index);
    // The click is consumed even for a protected application, so the view does nothing more with
    // it.
    return true;
}

} // namespace halvane
