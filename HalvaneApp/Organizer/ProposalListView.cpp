/*
 * A tree view set up as a flat, unscrolled list of cards. Its fixed height is computed from the
 * delegate's row heights instead of being measured, fitToContent applies that height, and wheel
 * turns pass on to the enclosing page.
 */
#include "HalvaneApp/Organizer/ProposalListView.h"

#include <QWheelEvent>

#include "HalvaneApp/Organizer/ProposalDelegate.h"

namespace halvane {

ProposalListView::ProposalListView(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    // Cards open and close only through setExpanded called from code, not through the tree's own
    // clicks or keys.
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setUniformRowHeights(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    // A fixed vertical policy lets the layout honour the height that fitToContent sets.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Hidden rows add nothing, and an open card with no moves adds only its header. Example: an open
// card with three moves plus a closed card give 64 + 2*50 + 58 + 64 = 286.
int ProposalListView::contentHeight() const
{
    if (!model())
        return 0;
    int height = 0;
    const int groups = model()->rowCount();
    for (int row = 0; row < groups; ++row) {
        if (isRowHidden(row, QModelIndex()))
            continue;
        height += ProposalDelegate::groupRowHeight;
        const QModelIndex group = model()->index(row, 0);
        const int moves = model()->rowCount(group);
        if (moves > 0 && isExpanded(group))
            height += (moves - 1) * ProposalDelegate::moveRowHeight + ProposalDelegate::lastMoveRowHeight;
    }
    return height;
}

void ProposalListView::fitToContent()
{
    setFixedHeight(contentHeight());
}

void ProposalListView::wheelEvent(QWheelEvent *event)
{
    // Nothing of its own to scroll: the page takes it.
    event->ignore();
}

} // namespace halvane
