#pragma once

#include <functional>
#include <mutex>
#include <optional>

#include <QString>
#include <QStringList>

namespace halvane {

class Trash;

// The system's only removal: validates the item with the path-safety gate, clears its
// user-immutable flag and moves it to the Trash. Calls are serialized across the process.
//
// The check and the move act on the same folder: the item's folder is opened without
// following links and checked again as opened, and the item is renamed from that folder's
// descriptor. A folder swapped for a link after the first check makes the move fail; it
// never sends a file from somewhere else to the Trash.
class TrashMover final
{
public:
    // Called with the item's path after the first check and before the item's folder is
    // opened; tests change the disk there to race the move.
    using MoveHook = std::function<void(const QString &path)>;

    explicit TrashMover(Trash &trash, MoveHook beforeMove = {});
    TrashMover(const TrashMover &) = delete;
    TrashMover &operator=(const TrashMover &) = delete;

    static TrashMover &shared();

    // Returns where the item now lies in the Trash. Throws TrashError. The allowed folders
    // go to the path-safety gate unchanged.
    QString moveToTrash(const QString &path, const std::optional<QStringList> &allowedRoots);

private:
    Trash &m_trash;
    MoveHook m_beforeMove;
    std::mutex m_mutex;
};

} // namespace halvane
