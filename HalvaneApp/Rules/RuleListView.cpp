/*
 * Sizes a list view so that it never scrolls itself: its fixed height is always the sum of the
 * rows' size hints at the current width. The height is worked out again whenever the model's rows
 * change or the width changes, and the outer column scrolls instead.
 */
#include "HalvaneApp/Rules/RuleListView.h"

#include <QResizeEvent>

namespace halvane {

RuleListView::RuleListView(QWidget *parent)
    : QListView(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    // Rows are as wide as the view, and taller where the description wraps.
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // The vertical size is fixed, so the layout uses the height from fitHeight and does not
    // stretch or squeeze the list.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

void RuleListView::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &RuleListView::fitHeight);
    connect(model, &QAbstractItemModel::layoutChanged, this, &RuleListView::fitHeight);
    connect(model, &QAbstractItemModel::rowsInserted, this, &RuleListView::fitHeight);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &RuleListView::fitHeight);
    fitHeight();
}

int RuleListView::contentHeight() const
{
    if (!model())
        return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The delegate reads this widget to take the viewport width, so the hints match the width the
    // rows are painted at.
    option.widget = this;
    int height = 0;
    for (int row = 0; row < model()->rowCount(); ++row) {
        const QModelIndex index = model()->index(row, 0);
        height += itemDelegateForIndex(index)->sizeHint(option, index).height();
    }
    return height;
}

void RuleListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Only a change of width matters here. The height change that setFixedHeight causes comes back
    // through this event, and it must not start another fit.
    if (event->size().width() != event->oldSize().width())
        fitHeight();
}

void RuleListView::fitHeight()
{
    const int height = contentHeight();
    // The height is set only when it changed, which avoids a needless relayout of the parent
    // column.
    if (height != this->height())
        setFixedHeight(height);
    // Rows change height with the width: lay them out again.
    scheduleDelayedItemsLayout();
}

} // namespace halvane
