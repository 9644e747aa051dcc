#include "HalvaneCore/Safety/TrashMover.h"

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/Trash.h"
#include "HalvaneCore/Safety/PathValidator.h"
#include "HalvaneCore/Safety/TrashError.h"

namespace halvane {

TrashMover::TrashMover(Trash &trash)
    : m_trash(trash)
{
}

TrashMover &TrashMover::shared()
{
    static TrashMover mover(Trash::shared());
    return mover;
}

QString TrashMover::moveToTrash(const QString &path, const std::optional<QStringList> &allowedRoots)
{
    const std::lock_guard lock(m_mutex);

    // The gate comes first, so a refused place is reported as refused even when it is empty.
    try {
        PathValidator::validatePath(path, allowedRoots);
    } catch (const Error &error) {
        throw TrashError(TrashError::Kind::pathValidationFailed, error.description());
    }

    if (!FileSystem::exists(path))
        throw TrashError(TrashError::Kind::fileNotFound, path);

    // An immutable item cannot be renamed; if the move fails anyway, the item keeps the
    // protection its owner gave it.
    const bool flagCleared = clearImmutableFlagIfNeeded(path);
    QString trashedPath;
    try {
        trashedPath = m_trash.moveToTrash(path);
    } catch (const Error &error) {
        if (flagCleared)
            FileSystem::setUserImmutable(path, true);
        throw TrashError(TrashError::Kind::underlyingError, error.description());
    } catch (...) {
        if (flagCleared)
            FileSystem::setUserImmutable(path, true);
        throw;
    }

    if (trashedPath.isEmpty())
        throw TrashError(TrashError::Kind::trashedURLMissing, path);
    return trashedPath;
}

bool TrashMover::clearImmutableFlagIfNeeded(const QString &path)
{
    return FileSystem::isUserImmutable(path).value_or(false) && FileSystem::setUserImmutable(path, false);
}

} // namespace halvane
