#include "HalvaneCore/Storage/MoveRun.h"

#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FileMove.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/OpenedFolder.h"
#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Safety/SecurityError.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

namespace {

// A wanted name is one component: with a "/" or as "." or "..", the rename would reach
// another folder than the one that was checked.
void checkName(const MoveRun::Item &item)
{
    const QString &name = item.name;
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(u'/')
        || name.contains(QChar(u'\0')))
        throw SecurityError::pathTraversalAttempt(PathText::joined(item.destinationFolder, name));
}

bool isPresent(const QString &path)
{
    // A dangling link is something to move too.
    return FileSystem::exists(path) || FileSystem::isSymbolicLink(path);
}

} // namespace

MoveRun::MoveRun(UndoJournal &journal, const Clock &clock, Hook hook)
    : m_journal(journal)
    , m_clock(clock)
    , m_hook(std::move(hook))
{
}

QString MoveRun::numberedName(const QString &name, qint64 counter)
{
    if (counter == 0)
        return name;
    const FileSystem::NameParts parts = FileSystem::splitName(name);
    QString numbered = parts.baseName + QStringLiteral(" (%1)").arg(counter);
    if (parts.extension && !parts.extension->isEmpty())
        numbered += QLatin1Char('.') + *parts.extension;
    return numbered;
}

MoveRun::Result MoveRun::move(const QList<Item> &items, const QStringList &allowedRoots, std::stop_token stopToken,
                              std::optional<QUuid> runId) const
{
    Result result;
    result.runId = runId.value_or(Identifiers::makeRandom());
    const PathGate gate(PathGate::canonicalizeRoots(allowedRoots));
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (stopToken.stop_requested()) {
            result.cancelled = true;
            break;
        }
        const Item &item = items.at(index);
        // Called inside a handler, where the current exception is the item's failure.
        const auto fail = [&](bool isRejection) {
            const std::exception_ptr error = std::current_exception();
            const QString message = FailureReport::describe(error);
            FailureReport::printLine(QStringLiteral("Failed to move %1: %2").arg(item.path, message));
            result.failures.append(Failure{index, item.path, message, isRejection, error});
        };
        try {
            SkipReason reason{};
            const std::optional<QString> movedPath = moveItem(gate, item, &reason, &result.madeFolders);
            if (!movedPath) {
                result.skipped.append(Skipped{index, reason});
                continue;
            }
            m_journal.record(JournalEntry(Identifiers::makeRandom(), result.runId, m_clock.now(), item.path,
                                          *movedPath, item.size, std::nullopt, JournalAction::moved));
            result.moved.append(Moved{index, *movedPath, item.size});
            result.movedBytes += item.size;
        } catch (const SecurityError &) {
            fail(true);
        } catch (...) {
            fail(false);
        }
    }
    if (!result.moved.isEmpty()) {
        m_journal.recordMadeFolders(result.runId, result.madeFolders);
        m_journal.flush();
    } else {
        // No run to restore: the folders made for items that then did not move go now.
        result.madeFolders = FileSystem::removeMadeFoldersIfEmpty(result.madeFolders);
    }
    return result;
}

std::optional<QString> MoveRun::moveItem(const PathGate &gate, const Item &item, SkipReason *skipped,
                                         QList<FileSystem::MadeFolder> *made) const
{
    checkName(item);
    gate.validate(item.path);
    if (!isPresent(item.path)) {
        *skipped = SkipReason::sourceGone;
        return std::nullopt;
    }
    // The destination is checked before anything is made, and made only where it was checked.
    gate.validate(item.destinationFolder);
    made->append(FileSystem::createFolderWithoutLinks(FileSystem::canonicalPath(item.destinationFolder)));
    if (m_hook)
        m_hook(item, Stage::checked);

    // Checked again as opened: a folder swapped for a link since the first check is seen
    // here, and the rename acts on the opened folders whatever happens to the paths later.
    const FileMove::Source source = FileMove::openSource(item.path);
    const QString sourceCanonical = source.isSymbolicLink ? FileSystem::canonicalPath(source.canonicalPath())
                                                          : source.canonicalPath();
    gate.validateResolved(item.path, sourceCanonical, source.isSymbolicLink);
    const OpenedFolder destination = OpenedFolder::openResolved(item.destinationFolder);
    gate.validateResolved(item.destinationFolder, destination.path(), false);
    if (destination.path() == source.folder.path()) {
        // Renaming it to a numbered name beside itself would sort nothing.
        *skipped = SkipReason::alreadyInDestination;
        return std::nullopt;
    }
    if (m_hook)
        m_hook(item, Stage::opened);

    const QString name = FileMove::moveUnderFreeName(source, destination, [&item](qint64 attempt) {
        return numberedName(item.name, attempt);
    });
    return PathText::joined(item.destinationFolder, name);
}

} // namespace halvane
