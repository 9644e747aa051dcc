/*
 * Reads one item's type, size, birth time and change time with a single statx call on the path
 * itself. A failed call becomes absence, and each time stays absent when the file system did not
 * fill it in.
 */
#include "HalvaneCore/Platform/ItemFacts.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>

#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

namespace {

QDateTime dateOf(const statx_timestamp &stamp)
{
    // Whole seconds become milliseconds, and the nanoseconds are cut down to milliseconds: tv_sec
    // 2 with tv_nsec 345678901 gives 2345 ms, read as UTC.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000,
                                          Qt::UTC);
}

} // namespace

std::optional<ItemFacts> ItemFacts::of(const QString &path)
{
    // A trailing separator would make the call follow a link.
    const QStringView itself = PathText::withoutTrailingSeparators(path);
    // Only an empty path arrives here empty, because "/" keeps its one separator.
    if (itself.isEmpty())
        return std::nullopt;
    struct statx facts {};
    constexpr unsigned wanted = STATX_TYPE | STATX_SIZE | STATX_BTIME | STATX_MTIME;
    if (::statx(AT_FDCWD, QFile::encodeName(itself.toString()).constData(), AT_SYMLINK_NOFOLLOW, wanted, &facts) != 0)
        return std::nullopt;
    ItemFacts result;
    result.isDirectory = S_ISDIR(facts.stx_mode);
    result.isRegularFile = S_ISREG(facts.stx_mode);
    result.isSymbolicLink = S_ISLNK(facts.stx_mode);
    result.size = static_cast<qint64>(facts.stx_size);
    // stx_mask tells which of the wanted fields were filled in; a missing bit leaves the time
    // absent rather than at the epoch.
    if (facts.stx_mask & STATX_BTIME)
        result.created = dateOf(facts.stx_btime);
    if (facts.stx_mask & STATX_MTIME)
        result.modified = dateOf(facts.stx_mtime);
    return result;
}

} // namespace halvane
