/*
 * Persists the undo journal as one JSON file plus an append-only pending log beside it. Every
 * access is guarded by m_mutex and a FileLock on m_lockPath. record appends each entry to the log.
 * flush, getRuns, getEntries and restoreRun first refresh: they reload the file when its stamp
 * changed, then fold the log into the model and save. restoreRun brings trashed items back under
 * free names, marks their entries restored, drops the run's made folders that are empty and saves.
 */
#include "HalvaneCore/Storage/UndoJournal.h"

#include <cerrno>

#include <sys/stat.h>
#include <iostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "HalvaneCore/Platform/AppendLog.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FileLock.h"
#include "HalvaneCore/Platform/FileMove.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/Trash.h"
#include "HalvaneCore/Storage/UndoError.h"

namespace halvane {

namespace {

void reportProblem(const QString &message)
{
    std::cerr << "Undo journal: " << message.toStdString() << std::endl;
}

} // namespace

UndoJournal::UndoJournal(Trash &trash, Clock &clock, const std::optional<QString> &storageDirectory)
    : m_trash(trash)
    , m_clock(clock)
{
    const QString folder = storageDirectory.value_or(HomeFolder::path()
                                                     + QStringLiteral("/Library/Application Support/Halvane"));
    // The folder is created before the three paths, which all sit inside it, are derived.
    FileSystem::createFolder(folder);
    m_journalPath = folder + QLatin1Char('/') + QLatin1String(fileName);
    m_logPath = m_journalPath + QStringLiteral(".pending");
    m_lockPath = m_journalPath + QStringLiteral(".lock");

    // The mutex is always taken before the file lock, in every method.
    const std::lock_guard guard(m_mutex);
    const FileLock lock(m_lockPath);
    refreshLocked();
}

UndoJournal &UndoJournal::shared()
{
    // Constructed on first use, with the system clock and the shared Trash.
    static UndoJournal journal(Trash::shared(), Clock::system());
    return journal;
}

void UndoJournal::record(const JournalEntry &entry)
{
    const std::lock_guard guard(m_mutex);
    // The model is updated before the append so the entry is in memory even when both writes below
    // fail.
    m_model.record(entry);
    const FileLock lock(m_lockPath);
    if (AppendLog(m_logPath).append(json::toBytes(entry.toJson())))
        return;
    // Without the log, save the whole journal now; the entry must not wait in memory only.
    reportProblem(QStringLiteral("could not append to %1; saving the whole journal instead").arg(m_logPath));
    // Loading can replace m_model with the file's contents and lose the entry just recorded, so it
    // is recorded again. Recording by identifier replaces rather than duplicates.
    loadJournalLocked();
    m_model.record(entry);
    m_hasUnsavedChanges = true;
    saveLocked();
}

void UndoJournal::flush()
{
    const std::lock_guard guard(m_mutex);
    const FileLock lock(m_lockPath);
    refreshLocked();
}

void UndoJournal::recordMadeFolders(const QUuid &runId, const QList<FileSystem::MadeFolder> &folders)
{
    if (folders.isEmpty())
        return;
    const std::lock_guard guard(m_mutex);
    const FileLock lock(m_lockPath);
    // Loading first adds the folders onto the file's current contents. The unsaved flag then makes
    // foldLogLocked save even with an empty log.
    loadJournalLocked();
    m_model.addMadeFolders(runId, folders);
    m_hasUnsavedChanges = true;
    foldLogLocked(); // one write: the pending entries and the folders together
}

QList<CleanupRunSummary> UndoJournal::getRuns()
{
    const std::lock_guard guard(m_mutex);
    const FileLock lock(m_lockPath);
    refreshLocked();
    return m_model.runs();
}

QList<JournalEntry> UndoJournal::getEntries(const QUuid &runId)
{
    const std::lock_guard guard(m_mutex);
    const FileLock lock(m_lockPath);
    refreshLocked();
    return m_model.entries(runId);
}

UndoJournal::RestoreResult UndoJournal::restoreRun(const QUuid &runId)
{
    const std::lock_guard guard(m_mutex);
    const FileLock lock(m_lockPath);
    refreshLocked();
    // A run whose entries exist but are all gone counts as not found as well.
    if (!m_model.hasEntries(runId))
        throw UndoError::runNotFound(runId);

    RestoreResult result;
    bool anyBack = false;
    qint64 stillInTrash = 0;
    QList<JournalEntry> entries = m_model.entries(runId);
    for (JournalEntry &entry : entries) {
        // An entry already restored is not moved again, but it shows that part of the run came
        // back.
        if (entry.action() == JournalAction::restored) {
            anyBack = true;
            continue;
        }
        const QString name = PathText::lastComponent(entry.originalURL()).toString();
        if (!isStillWhereRecorded(entry)) {
            result.warnings.append(QStringLiteral("Item was emptied from Trash or moved: ") + name);
            // An item emptied from the Trash is not counted in stillInTrash, so it cannot keep the
            // run from being marked restored.
            continue;
        }
        QString destination;
        if (const std::optional<QString> failure = restoreItem(entry, &destination)) {
            result.warnings.append(QStringLiteral("Failed to restore %1: %2").arg(name, *failure));
            ++stillInTrash;
            continue;
        }
        ++result.restoredCount;
        // Any name change counts, for example a name that came back with " (restored 1)" because
        // the original name was taken.
        if (PathText::lastComponent(destination) != PathText::lastComponent(entry.originalURL()))
            ++result.renamedCount;
        anyBack = true;
        // The original path becomes where the item now lies. The trashed path, size and checksum
        // are kept, and the timestamp is now.
        entry = JournalEntry(entry.id(), entry.runId(), m_clock.now(), destination, entry.trashedURL(),
                             entry.fileSize(), entry.checksum(), JournalAction::restored);
    }
    // A run is restored once nothing of it waits in the Trash any more: restoring it a second
    // time moves nothing, and must not offer it for restoring again.
    const bool restored = result.restoredCount > 0 || (anyBack && stillInTrash == 0);
    m_model.replaceRunAfterRestore(runId, entries, restored);
    // Only folders that are empty now are removed; the rest stay recorded for a later restore.
    m_model.replaceMadeFolders(runId, FileSystem::removeMadeFoldersIfEmpty(m_model.madeFolders(runId)));
    m_hasUnsavedChanges = true;
    saveLocked();
    return result;
}

bool UndoJournal::isStillWhereRecorded(const JournalEntry &entry) const
{
    // The item itself, not where a link in the Trash points.
    struct stat status {};
    // A missing item at the recorded place fails. For any action other than trashed, existence is
    // enough.
    if (::lstat(QFile::encodeName(entry.trashedURL()).constData(), &status) != 0)
        return false;
    if (entry.action() != JournalAction::trashed)
        return true;
    // Whatever lies at the recorded place in the Trash now is the item of this entry only
    // when the Trash says it came from the recorded place (after an emptied Trash, another
    // item of the same name takes that place).
    const std::optional<QString> recorded = m_trash.originalPathOf(entry.trashedURL());
    if (!recorded)
        return false;
    // The exact cleaned path is compared first, and canonical paths only when that differs.
    if (*recorded != QDir::cleanPath(entry.originalURL())
        && FileSystem::canonicalPath(*recorded) != FileSystem::canonicalPath(entry.originalURL()))
        return false;
    // Only regular files are checked by size; folders and links pass on the origin match alone.
    return !S_ISREG(status.st_mode) || static_cast<qint64>(status.st_size) == entry.fileSize();
}

std::optional<QString> UndoJournal::restoreItem(const JournalEntry &entry, QString *destination) const
{
    const QString folder = PathText::parentFolder(entry.originalURL()).toString();
    const FileSystem::NameParts parts = FileSystem::splitName(entry.originalURL());
    // The original parent folder is recreated when missing so the item has somewhere to go.
    FileSystem::createFolder(folder);
    try {
        const FileMove::Source item = FileMove::openSource(entry.trashedURL());
        const OpenedFolder target = OpenedFolder::openResolved(folder);
        const QString name = FileMove::moveUnderFreeName(item, target, [&parts](qint64 attempt) {
            return restoredName(parts, attempt);
        });
        *destination = PathText::joined(folder, name);
    } catch (const Error &error) {
        // Only Error types become a per-item failure text; the run continues with the next item.
        return error.description();
    }
    // The Trash forgets the item only after the move succeeded.
    m_trash.forgetRestoredItem(entry.trashedURL());
    return std::nullopt;
}

QString UndoJournal::restoredName(const FileSystem::NameParts &parts, qint64 counter)
{
    // Counter 0 gives the original name. Counter N gives "base (restored N)" followed by the
    // extension when splitName found one.
    QString name = counter == 0 ? parts.baseName : parts.baseName + QStringLiteral(" (restored %1)").arg(counter);
    if (parts.extension)
        name += QLatin1Char('.') + *parts.extension;
    return name;
}

void UndoJournal::refreshLocked()
{
    // The load comes first so that folded log entries land on the file's latest contents before
    // the save.
    loadJournalLocked();
    foldLogLocked();
}

void UndoJournal::loadJournalLocked()
{
    const FileStamp stamp = FileStamp::of(m_journalPath);
    // An unchanged stamp skips re-reading. A missing file leaves the model as it was.
    if (stamp == m_loadedStamp)
        return;
    m_loadedStamp = stamp;
    if (!stamp.exists)
        return;

    QFile file(m_journalPath);
    try {
        if (!file.open(QIODevice::ReadOnly))
            throw PlatformError(file.errorString());
        m_model = JournalStorageModel::fromJson(json::objectFromBytes(file.readAll()));
    } catch (const Error &error) {
        reportProblem(QStringLiteral("%1 cannot be read (%2)").arg(m_journalPath, error.description()));
        keepUnreadableJournalAside();
        m_model = JournalStorageModel();
        // The unreadable file was renamed away, so the new stamp is taken; the next load then
        // finds it unchanged and does not retry.
        m_loadedStamp = FileStamp::of(m_journalPath);
    }
}

void UndoJournal::keepUnreadableJournalAside()
{
    const QString stampText = m_clock.now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_journalPath + QStringLiteral(".unreadable-") + stampText;
    // The name gets the time as a suffix, and a counter starting at 2 when that name is taken.
    // renameNoReplace never overwrites an older copy.
    for (int counter = 2; FileSystem::exists(aside); ++counter)
        aside = m_journalPath + QStringLiteral(".unreadable-%1-%2").arg(stampText).arg(counter);
    try {
        FileSystem::renameNoReplace(m_journalPath, aside);
        reportProblem(QStringLiteral("kept the unreadable journal as %1").arg(aside));
    } catch (const PlatformError &error) {
        reportProblem(QStringLiteral("could not keep the unreadable journal aside: %1").arg(error.description()));
    }
}

void UndoJournal::foldLogLocked()
{
    const AppendLog log(m_logPath);
    const QByteArrayList lines = log.readLines();
    // With no pending lines and nothing unsaved there is nothing to write.
    if (lines.isEmpty() && !m_hasUnsavedChanges)
        return;
    for (const QByteArray &line : lines) {
        try {
            // An unreadable line is skipped and the rest still fold. Entries replayed after a
            // failed clear replace themselves by identifier.
            m_model.record(JournalEntry::fromJson(json::objectFromBytes(line)));
        } catch (const JsonError &error) {
            reportProblem(QStringLiteral("skipped an unreadable pending entry (%1)").arg(error.description()));
        }
    }
    m_hasUnsavedChanges = true;
    // The log is emptied only once the journal holding its entries is safely written.
    if (saveLocked() && !log.clear())
        reportProblem(QStringLiteral("could not empty %1").arg(m_logPath));
}

bool UndoJournal::saveLocked()
{
    QSaveFile file(m_journalPath);
    const QByteArray bytes = json::toBytes(m_model.toJson());
    // QSaveFile writes a temporary file and replaces the journal only on commit, so a failed save
    // leaves the old journal whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        reportProblem(QStringLiteral("could not save %1: %2").arg(m_journalPath, file.errorString()));
        return false;
    }
    // Taking the stamp of this write keeps the next load from re-reading it. On failure the
    // unsaved flag stays set, so a later fold retries.
    m_loadedStamp = FileStamp::of(m_journalPath);
    m_hasUnsavedChanges = false;
    return true;
}

} // namespace halvane
