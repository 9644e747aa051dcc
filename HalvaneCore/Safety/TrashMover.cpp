#include "HalvaneCore/Safety/TrashMover.h"

#include "HalvaneCore/Platform/FileMove.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/Trash.h"
#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Safety/TrashError.h"

namespace halvane {

namespace {

std::optional<QStringList> canonicalized(const std::optional<QStringList> &allowedRoots)
{
    if (!allowedRoots)
        return std::nullopt;
    return PathGate::canonicalizeRoots(*allowedRoots);
}

// The item as its folder was opened: the folder's canonical path and the item's name, or,
// for a link, where the link leads.
QString canonicalPathOf(const FileMove::Source &item)
{
    return item.isSymbolicLink ? FileSystem::canonicalPath(item.canonicalPath()) : item.canonicalPath();
}

} // namespace

TrashMover::TrashMover(Trash &trash, MoveHook beforeMove)
    : m_trash(trash)
    , m_beforeMove(std::move(beforeMove))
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
    const PathGate gate(canonicalized(allowedRoots));

    // The gate comes first, so a refused place is reported as refused even when it is empty.
    const QString checkedPath = FileSystem::canonicalPath(path);
    try {
        gate.validateResolved(path, checkedPath, FileSystem::isSymbolicLink(path));
    } catch (const Error &error) {
        throw TrashError(TrashError::Kind::pathValidationFailed, error.description());
    }
    if (!FileSystem::exists(path))
        throw TrashError(TrashError::Kind::fileNotFound, path);

    if (m_beforeMove)
        m_beforeMove(path);
    FileMove::Source item;
    try {
        item = FileMove::openSource(path);
    } catch (const Error &error) {
        throw TrashError(TrashError::Kind::underlyingError, error.description());
    }
    // Decided again on what was opened: a folder swapped for a link since the first check
    // either leads out of the allowed folders or at least to another item than the one
    // checked; neither is moved.
    const QString openedPath = canonicalPathOf(item);
    try {
        gate.validateResolved(path, openedPath, item.isSymbolicLink);
    } catch (const Error &error) {
        throw TrashError(TrashError::Kind::pathValidationFailed, error.description());
    }
    if (openedPath != checkedPath)
        throw TrashError(TrashError::Kind::underlyingError,
                         QStringLiteral("'%1' changed while it was being moved; nothing was moved").arg(path));

    // An immutable item cannot be renamed; if the move fails anyway, the item keeps the
    // protection its owner gave it.
    const int folder = item.folder.descriptor();
    const bool flagCleared = FileSystem::isUserImmutable(folder, item.name).value_or(false)
                             && FileSystem::setUserImmutable(folder, item.name, false);
    QString trashedPath;
    try {
        trashedPath = m_trash.moveToTrash(item);
    } catch (const Error &error) {
        if (flagCleared)
            FileSystem::setUserImmutable(folder, item.name, true);
        throw TrashError(TrashError::Kind::underlyingError, error.description());
    } catch (...) {
        if (flagCleared)
            FileSystem::setUserImmutable(folder, item.name, true);
        throw;
    }

    if (trashedPath.isEmpty())
        throw TrashError(TrashError::Kind::trashedURLMissing, path);
    return trashedPath;
}

} // namespace halvane
