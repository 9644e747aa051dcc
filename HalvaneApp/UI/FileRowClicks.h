#pragma once

#include <functional>
#include <optional>

#include <QRect>

class QAbstractItemModel;
class QEvent;
class QModelIndex;

namespace halvane {

class FileItem;

// The clicks on a painted row of one file with a checkbox and a reveal button, the same in
// every list: the checkbox ticks or unticks the file through the model (never a manual
// one), the button reveals it.
class FileRowClicks final
{
public:
    FileRowClicks() = delete;

    // editorEvent's answer for such a row; absent for anything but a left-button release,
    // which the delegate's base then handles (Space on the row, say).
    static std::optional<bool> handle(QEvent *event, QAbstractItemModel *model, const QModelIndex &index,
                                      const FileItem *item, const QRect &checkbox, const QRect &reveal,
                                      const std::function<void()> &revealItem);
};

} // namespace halvane
