#pragma once

#include <mutex>
#include <optional>

#include <QString>
#include <QStringList>

namespace halvane {

class Trash;

// The system's only removal: validates the item with the path-safety gate, clears its
// user-immutable flag and moves it to the Trash. Calls are serialized across the process.
class TrashMover final
{
public:
    explicit TrashMover(Trash &trash);
    TrashMover(const TrashMover &) = delete;
    TrashMover &operator=(const TrashMover &) = delete;

    static TrashMover &shared();

    // Returns where the item now lies in the Trash. Throws TrashError. The allowed folders
    // go to the path-safety gate unchanged.
    QString moveToTrash(const QString &path, const std::optional<QStringList> &allowedRoots);

private:
    // True when the flag was set and has been cleared.
    static bool clearImmutableFlagIfNeeded(const QString &path);

    Trash &m_trash;
    std::mutex m_mutex;
};

} // namespace halvane
