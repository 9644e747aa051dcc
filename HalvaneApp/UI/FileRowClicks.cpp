/*
 * Decides what a left-button release on a file row does. A release on the checkbox, or within 4px
 * of it, toggles the file's check state through the model. A release on the reveal rectangle calls
 * revealItem. The optional return lets a delegate's editorEvent defer every other event to its
 * base class.
 */
#include "HalvaneApp/UI/FileRowClicks.h"

#include <QAbstractItemModel>
#include <QMouseEvent>

#include "HalvaneCore/Models/FileItem.h"

namespace halvane {

std::optional<bool> FileRowClicks::handle(QEvent *event, QAbstractItemModel *model, const QModelIndex &index,
                                          const FileItem *item, const QRect &checkbox, const QRect &reveal,
                                          const std::function<void()> &revealItem)
{
    // Presses, moves and key events return empty, so the caller's base handling still runs for
    // them.
    if (event->type() != QEvent::MouseButtonRelease)
        return std::nullopt;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // A row with no item, or a release from another button, is answered false: not handled, and
    // nothing changes.
    if (!item || mouse->button() != Qt::LeftButton)
        return false;
    const QPoint point = mouse->position().toPoint();
    // A little room around the box, which is small to hit.
    if (checkbox.adjusted(-4, -4, 4, 4).contains(point)) {
        // A file whose risk label is not selectable still returns true, so the click is consumed
        // without ticking it.
        if (RiskLabels::isSelectable(item->riskLabel()))
            model->setData(index, item->isSelected() ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    if (reveal.contains(point)) {
        revealItem();
        return true;
    }
    return false;
}

} // namespace halvane
