/*
 * Moves items to the Trash one at a time through an injected MoveToTrash function and journals
 * each success under one run identifier. The journal is flushed once at the end. trashMover
 * supplies the shared Trash mover as that function, and withFailureLine copies a run with
 * different wording for failure lines. Each item's failure is caught, printed through
 * m_failureLine and collected, and the loop goes on.
 */
#include "HalvaneCore/Storage/RemovalRun.h"

#include <sys/stat.h>

#include <QFile>

#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

namespace {

// A file's size as it went into the Trash; what the caller knew for anything else (a
// folder's size is the total the scan measured).
qint64 movedSize(const QString &trashedPath, qint64 knownSize)
{
    // lstat measures a link in the Trash itself rather than its target. Only a regular file's
    // measured size replaces the caller's; a folder the caller gave as 5000 bytes stays at 5000.
    struct stat status {};
    if (::lstat(QFile::encodeName(trashedPath).constData(), &status) == 0 && S_ISREG(status.st_mode))
        return static_cast<qint64>(status.st_size);
    return knownSize;
}

} // namespace

RemovalRun::MoveToTrash RemovalRun::trashMover()
{
    // TrashMover::shared() is looked up at each call, not when the function is made.
    return [](const QString &path, const std::optional<QStringList> &allowedRoots) {
        return TrashMover::shared().moveToTrash(path, allowedRoots);
    };
}

QString RemovalRun::defaultFailureLine(const QString &path, const QString &sentence)
{
    return QStringLiteral("Failed to trash %1: %2").arg(path, sentence);
}

RemovalRun::RemovalRun(MoveToTrash moveToTrash, UndoJournal &journal, const Clock &clock, FailureLine failureLine)
    : m_moveToTrash(std::move(moveToTrash))
    , m_journal(journal)
    , m_clock(clock)
    , m_failureLine(std::move(failureLine))
{
}

RemovalRun RemovalRun::withFailureLine(FailureLine failureLine) const
{
    // The copy refers to the same journal and clock and moves items through the same function.
    return RemovalRun(m_moveToTrash, m_journal, m_clock, std::move(failureLine));
}

RemovalRun::Result RemovalRun::trash(const QList<Item> &items, const std::optional<QStringList> &allowedRoots,
                                     std::stop_token stopToken, std::optional<QUuid> runId) const
{
    Result result;
    // The run identifier is fixed before the loop so every journalled item shares it.
    result.runId = runId.value_or(Identifiers::makeRandom());
    for (qsizetype index = 0; index < items.size(); ++index) {
        // The stop check comes before each item. Items already moved stay journalled and are
        // flushed below.
        if (stopToken.stop_requested()) {
            result.cancelled = true;
            break;
        }
        const Item &item = items.at(index);
        try {
            const QString trashedPath = m_moveToTrash(item.path, allowedRoots);
            const qint64 size = movedSize(trashedPath, item.size);
            m_journal.record(JournalEntry(Identifiers::makeRandom(), result.runId, m_clock.now(), item.path,
                                          trashedPath, size, std::nullopt, JournalAction::trashed));
            result.moved.append(Moved{index, trashedPath, size});
            result.movedBytes += size;
        } catch (...) {
            const QString message = FailureReport::describe(std::current_exception());
            FailureReport::printLine(m_failureLine(item.path, message));
            result.failures.append(Failure{index, item.path, message});
        }
    }
    // flush is skipped when nothing moved, which saves a journal write.
    if (!result.moved.isEmpty())
        m_journal.flush();
    return result;
}

} // namespace halvane
