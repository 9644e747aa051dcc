/*
 * Makes a list view that never scrolls itself. It asks its layout for a height equal to the sum of
 * its rows' heights at its current width, so an outer scroll area moves it as a whole. Row heights
 * come from the delegate and are cached per width. A model reset, insertion or removal drops that
 * cache and the delegate's measurements, and asks the layout to query again. Moving the current
 * row emits that row's rectangle in list coordinates.
 */
#include "HalvaneApp/Agent/PlanMatchList.h"

#include <QResizeEvent>

#include "HalvaneApp/Agent/PlanMatchRowDelegate.h"

namespace halvane {

PlanMatchList::PlanMatchList(QWidget *parent)
    : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setResizeMode(QListView::Adjust);
    setFocusPolicy(Qt::StrongFocus);
    // Fixed vertically, so the layout gives exactly the height hint.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The rows are drawn on the card, which shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_delegate = new PlanMatchRowDelegate(this);
    setItemDelegate(m_delegate);
}

void PlanMatchList::setModel(QAbstractItemModel *newModel)
{
    QListView::setModel(newModel);
    // Called before the null check, so clearing the model also drops the cached heights.
    rowsChanged();
    if (!newModel)
        return;
    connect(newModel, &QAbstractItemModel::modelReset, this, &PlanMatchList::rowsChanged);
    connect(newModel, &QAbstractItemModel::rowsInserted, this, &PlanMatchList::rowsChanged);
    connect(newModel, &QAbstractItemModel::rowsRemoved, this, &PlanMatchList::rowsChanged);
}

int PlanMatchList::heightForWidth(int width) const
{
    if (const auto known = m_heights.constFind(width); known != m_heights.constEnd())
        return *known;
    int height = 0;
    if (QAbstractItemModel *rows = model()) {
        // Three rows of 60, 60 and 52 (the last has no gap) sum to 172, which is stored under that
        // width.
        for (int row = 0, count = rows->rowCount(); row < count; ++row)
            height += m_delegate->rowHeight(rows->index(row, 0), width);
    }
    m_heights.insert(width, height);
    return height;
}

QSize PlanMatchList::sizeHint() const
{
    return {QListView::sizeHint().width(), heightForWidth(width())};
}

QSize PlanMatchList::minimumSizeHint() const
{
    return {0, heightForWidth(width())};
}

void PlanMatchList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    if (current.isValid())
        Q_EMIT currentRowMoved(visualRect(current).translated(viewport()->pos()));
}

void PlanMatchList::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    if (event->oldSize().width() != event->size().width()) {
        // The names wrap anew; the list asks its layout for the height of the new width.
        updateGeometry();
        // Lays the rows out again, so each gets its size hint at the new viewport width.
        doItemsLayout();
    }
}

void PlanMatchList::rowsChanged()
{
    m_delegate->forgetRows();
    m_heights.clear();
    updateGeometry();
}

} // namespace halvane
