/*
 * Drives the cleanup screen over the shared AppState. A scan runs as a chain of steps, each one
 * blocking read of the scanner's event stream on the thread pool. Each batch goes through a
 * ScanEventBatcher, whose output appends items, updates the status row and, at the end, clears the
 * scanning flag and rebuilds the storage summary. The scanned list lives in AppState; edits go
 * through changeItems, and m_selectedBytes follows the selection flags, either by increments or by
 * a full recount. Cleaning snapshots the selection, trashes it through a RemovalRun on the pool,
 * removes only the items actually moved and shifts the disk figures by the bytes moved.
 */
#include "HalvaneApp/Cleanup/CleanupController.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <QHash>
#include <QMap>
#include <QSet>
#include <QSignalBlocker>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Models/StorageSummary.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

CleanupController::CleanupController(const AppServices &services, QObject *parent)
    : QObject(parent)
    , m_appState(services.appState)
    , m_journal(services.journal)
    , m_clock(services.clock)
    , m_managedFolders(services.managedFolders)
    , m_scan(services.scan)
    , m_moveToTrash(services.moveToTrash)
    , m_exists(services.exists)
    , m_homeVolumeCapacity(services.homeVolumeCapacity)
    , m_revealer(services.desktop)
{
    // The selection total starts from whatever list AppState already holds, which an earlier scan
    // may have filled.
    recomputeSelectedBytes();
}

CleanupController::~CleanupController()
{
    // The read waiting on the pool wakes once the scanner has stopped.
    if (m_stream)
        m_stream->cancel();
}

bool CleanupController::isScanning() const
{
    return m_appState.isScanning();
}

const QList<FileItem> &CleanupController::items() const
{
    return m_appState.scannedItems();
}

qint64 CleanupController::lifetimeReclaimedBytes() const
{
    return m_appState.storageSummary().lifetimeReclaimedBytes();
}

qint64 CleanupController::freeDiskBytes() const
{
    return m_appState.storageSummary().freeDiskBytes();
}

void CleanupController::dismissCleanResult()
{
    if (!m_cleanResult)
        return;
    m_cleanResult.reset();
    Q_EMIT cleanResultChanged();
}

QList<FileItem> CleanupController::selectedItems() const
{
    QList<FileItem> selected;
    for (const FileItem &item : items()) {
        if (item.isSelected())
            selected.append(item);
    }
    return selected;
}

QList<ScanCategory> CleanupController::groupedCategories() const
{
    QSet<ScanCategory> present;
    for (const FileItem &item : items())
        present.insert(item.category());
    QList<ScanCategory> categories;
    // Ordered as ScanCategories::allCases, not by first appearance, so sections keep a fixed
    // order; categories with no items are left out.
    for (ScanCategory category : ScanCategories::allCases()) {
        if (present.contains(category))
            categories.append(category);
    }
    return categories;
}

QList<int> CleanupController::indicesForCategory(ScanCategory category) const
{
    QList<int> indices;
    const QList<FileItem> &list = items();
    // Positions index the AppState list and stay valid only until that list next changes.
    for (int position = 0; position < list.size(); ++position) {
        if (list.at(position).category() == category)
            indices.append(position);
    }
    return indices;
}

bool CleanupController::canScan() const
{
    return !isScanning() && !m_isCleaning;
}

bool CleanupController::canChangeSelectionInBulk() const
{
    return !items().isEmpty() && !isScanning();
}

bool CleanupController::canClean() const
{
    // The flags, not the byte total: a selected empty file still makes a selection.
    const bool anySelected = std::any_of(items().cbegin(), items().cend(),
                                         [](const FileItem &item) { return item.isSelected(); });
    return anySelected && !isScanning() && !m_isCleaning;
}

bool CleanupController::showsEmptyState() const
{
    return items().isEmpty() && !isScanning();
}

QString CleanupController::scanButtonText() const
{
    return localized(isScanning() ? "action.scanning" : "action.scan");
}

QString CleanupController::cleanButtonText() const
{
    if (m_isCleaning)
        return localized("action.cleaning");
    // Example: two selected items of 1,500 and 500 bytes give the clean label followed by the
    // formatted 2,000 bytes in parentheses.
    return localized("action.clean") + QStringLiteral(" (") + formattedByteCount(m_selectedBytes) + QStringLiteral(")");
}

QString CleanupController::statusRowText() const
{
    // Until a status arrives, the row shows the scanning label instead of an empty line.
    return m_statusText.isEmpty() ? localized("action.scanning") : m_statusText;
}

void CleanupController::setStatusText(const QString &text)
{
    if (text == m_statusText)
        return;
    m_statusText = text;
    Q_EMIT statusTextChanged();
}

void CleanupController::changeItems(const std::function<void(QList<FileItem> &)> &change)
{
    QList<FileItem> list = m_appState.scannedItems();
    {
        // Leaves this copy the only owner, so the change does not copy a long list; nobody
        // sees the empty list in between.
        const QSignalBlocker quiet(&m_appState);
        m_appState.setScannedItems({});
    }
    change(list);
    // The final assignment emits scannedItemsChanged once, with the whole changed list.
    m_appState.setScannedItems(list);
}

void CleanupController::recomputeSelectedBytes()
{
    qint64 bytes = 0;
    for (const FileItem &item : items()) {
        if (item.isSelected())
            bytes += item.fileSize();
    }
    m_selectedBytes = bytes;
}

void CleanupController::appendItems(const QList<FileItem> &batch)
{
    if (batch.isEmpty())
        return;
    // Index of the first new row, taken before appending, so views insert rows first through first
    // + batch size - 1.
    const int first = int(items().size());
    changeItems([&batch](QList<FileItem> &list) { list.append(batch); });
    // Adds only the batch's selected sizes instead of recounting the whole list.
    for (const FileItem &item : batch) {
        if (item.isSelected())
            m_selectedBytes += item.fileSize();
    }
    Q_EMIT itemsAppended(first, int(batch.size()));
}

void CleanupController::startScan()
{
    if (isScanning())
        return;
    // The flag is set and the list is emptied with a reset signal before the pool work starts, so
    // views clear before any batch arrives.
    m_appState.setScanning(true);
    m_appState.setScannedItems({});
    m_selectedBytes = 0;
    Q_EMIT itemsReset();
    setStatusText(QStringLiteral("Initializing storage scan..."));
    BackgroundWork::run(
        this,
        [managedFolders = m_managedFolders, scan = m_scan] {
            // Without a folder source the scanner gets an empty folder list; the true argument
            // asks for developer caches as well.
            const QStringList folders = managedFolders ? managedFolders() : QStringList();
            // The owned stream becomes shared, so the controller and each pending read can hold it
            // together.
            return std::shared_ptr<ScanEventStream>(scan(folders, true));
        },
        [this](const std::shared_ptr<ScanEventStream> &stream) {
            m_stream = stream;
            // The batcher takes its start time from when the stream is ready.
            m_batcher.emplace(m_clock.now());
            readScanEvents();
        },
        // A scan that could not start ends as a cancelled one: the screen must not stay scanning.
        [this](const std::exception_ptr &) { handleScanEvents({}); });
}

// One wait for the stream on the pool; what came is handled here, then the next wait starts.
void CleanupController::readScanEvents()
{
    BackgroundWork::run(
        this,
        [stream = m_stream] {
            QList<ScanEvent> events;
            // Blocks for one event or the end of the stream; whatever else is ready is then taken
            // without waiting, so a burst arrives as one batch.
            if (std::optional<ScanEvent> first = stream->next()) {
                events.append(std::move(*first));
                events.append(stream->takeAvailable(std::chrono::milliseconds(0)));
            }
            // An empty list means the stream ended without another event.
            return events;
        },
        [this](const QList<ScanEvent> &events) { handleScanEvents(events); },
        [this](const std::exception_ptr &) { handleScanEvents({}); });
}

void CleanupController::handleScanEvents(const QList<ScanEvent> &events)
{
    // A scan that failed to start reaches here with no batcher, so one is made to produce the
    // cancelled end.
    if (!m_batcher)
        m_batcher.emplace(m_clock.now());
    for (const ScanEvent &event : events) {
        ScanEventBatcher::Output output = m_batcher->handle(event, m_clock.now());
        const bool ended = output.end.has_value();
        publishScanOutput(std::move(output));
        // Events after the end in the same batch are ignored, and no further read starts.
        if (ended) {
            m_stream.reset();
            m_batcher.reset();
            return;
        }
    }
    if (events.isEmpty()) {
        // A stream that ends without its last event would leave the screen scanning forever.
        publishScanOutput(m_batcher->handle(ScanEvent::cancelled(), m_clock.now()));
        m_stream.reset();
        m_batcher.reset();
        return;
    }
    // Only a batch that did not end the scan starts another read, so at most one read is pending
    // at a time.
    readScanEvents();
}

void CleanupController::publishScanOutput(ScanEventBatcher::Output output)
{
    // The pending items go in before the scanning flag clears, all in this one step.
    appendItems(output.items);
    // Only a completed scan rebuilds the summary; a cancelled one keeps the earlier figures.
    if (output.end) {
        m_appState.setScanning(false);
        if (*output.end == ScanEventBatcher::End::completed)
            recalculateStorageSummary(output.totalBytes);
    }
    if (output.status)
        setStatusText(*output.status);
}

void CleanupController::recalculateStorageSummary(qint64 reclaimableBytes)
{
    QMap<ScanCategory, qint64> breakdown;
    // Example: two cache items of 100 and 300 bytes and one log of 50 give caches 400 and logs 50.
    for (const FileItem &item : items())
        breakdown[item.category()] += item.fileSize();
    // Without a capacity source both figures are unknown, so volumeSummary uses its fallbacks.
    const AppServices::DiskCapacity capacity = m_homeVolumeCapacity ? m_homeVolumeCapacity() : AppServices::DiskCapacity{};
    m_appState.setStorageSummary(
        AppState::volumeSummary(capacity, reclaimableBytes, lifetimeReclaimedBytes(), std::move(breakdown)));
}

void CleanupController::selectRecommended()
{
    if (items().isEmpty())
        return;
    changeItems([](QList<FileItem> &list) {
        for (FileItem &item : list)
            item.setSelected(item.riskLabel() == RiskLabel::safe);
    });
    recomputeSelectedBytes();
    Q_EMIT selectionChanged();
}

void CleanupController::deselectAll()
{
    if (items().isEmpty())
        return;
    changeItems([](QList<FileItem> &list) {
        for (FileItem &item : list)
            item.setSelected(false);
    });
    m_selectedBytes = 0;
    Q_EMIT selectionChanged();
}

void CleanupController::setItemSelected(int position, bool selected)
{
    // An out-of-range position, such as a stale row after a reset, is ignored.
    if (position < 0 || position >= items().size())
        return;
    const FileItem &current = items().at(position);
    // setSelected keeps a manual item unselected, also when a disabled checkbox is bypassed.
    const bool wanted = selected && RiskLabels::isSelectable(current.riskLabel());
    if (current.isSelected() == wanted)
        return;
    // The size is read first, because current refers into the list that changeItems replaces.
    const qint64 size = current.fileSize();
    changeItems([position, wanted](QList<FileItem> &list) { list[position].setSelected(wanted); });
    // Example: deselecting a 4,096-byte item lowers the total by 4,096.
    m_selectedBytes += wanted ? size : -size;
    Q_EMIT itemSelectionChanged(position);
}

void CleanupController::reveal(int position)
{
    if (position < 0 || position >= items().size())
        return;
    // An earlier failure is cleared before each attempt, so the message always refers to the
    // latest reveal.
    if (!m_revealFailure.isEmpty()) {
        m_revealFailure.clear();
        Q_EMIT revealFailureChanged();
    }
    m_revealer.reveal(items().at(position).url(), this, [this](const QString &failure) {
        m_revealFailure = failure;
        Q_EMIT revealFailureChanged();
    });
}

void CleanupController::dropVanishedItems()
{
    if (isScanning() || m_isCleaning || items().isEmpty() || !m_exists)
        return;
    // Ids and paths are copied, so the pool work never touches the list, which the main thread may
    // replace meanwhile.
    QList<QPair<QUuid, QString>> listed;
    listed.reserve(items().size());
    for (const FileItem &item : items())
        listed.append({item.id(), item.url()});
    BackgroundWork::run(
        this,
        [listed, exists = m_exists] {
            QSet<QUuid> gone;
            for (const auto &[id, path] : listed) {
                // Gone items are collected by id rather than position, since the list can change
                // before the result returns.
                if (!exists(path))
                    gone.insert(id);
            }
            return gone;
        },
        [this](const QSet<QUuid> &gone) {
            // A scan or a clean started meanwhile owns the list now.
            if (!gone.isEmpty() && !isScanning() && !m_isCleaning)
                removeItems(gone);
        },
        [](const std::exception_ptr &) {});
}

void CleanupController::removeItems(const QSet<QUuid> &ids)
{
    changeItems([&ids](QList<FileItem> &list) {
        list.removeIf([&ids](const FileItem &item) { return ids.contains(item.id()); });
    });
    recomputeSelectedBytes();
    // A full reset, since removed items can sit anywhere in the list.
    Q_EMIT itemsReset();
}

void CleanupController::cleanSelected()
{
    // The items are taken now: a selection changed while the clean runs does not change it.
    const QList<FileItem> toClean = selectedItems();
    if (toClean.isEmpty() || m_isCleaning)
        return;
    m_isCleaning = true;
    Q_EMIT cleaningChanged(true);
    QList<RemovalRun::Item> removals;
    removals.reserve(toClean.size());
    for (const FileItem &item : toClean)
        removals.append({item.url(), item.fileSize()});
    const RemovalRun removal(m_moveToTrash, m_journal, m_clock);
    BackgroundWork::run(
        this, [removal, removals] { return removal.trash(removals, std::nullopt); },
        [this, toClean](const RemovalRun::Result &result) { finishClean(toClean, result); },
        [this, toClean](const std::exception_ptr &) { finishClean(toClean, {}); });
}

void CleanupController::finishClean(const QList<FileItem> &cleaned, const RemovalRun::Result &result)
{
    // Only moved items leave the list; one that could not be moved stays, as it was, for
    // another try.
    QSet<QUuid> moved;
    for (const RemovalRun::Moved &item : result.moved)
        moved.insert(cleaned.at(item.index).id());
    removeItems(moved);

    const StorageSummary &current = m_appState.storageSummary();
    const qint64 bytes = result.movedBytes;
    // Example: free 100 GB, used 400 GB, reclaimable 10 GB and 3 GB moved give free 103, used 397,
    // reclaimable 7 and lifetime +3. The total stays and the category breakdown is emptied.
    m_appState.setStorageSummary(StorageSummary(current.totalDiskBytes(), current.freeDiskBytes() + bytes,
                                                std::max<qint64>(current.usedDiskBytes() - bytes, 0),
                                                std::max<qint64>(current.reclaimableBytes() - bytes, 0),
                                                current.lifetimeReclaimedBytes() + bytes, {}));

    m_isCleaning = false;
    Q_EMIT cleaningChanged(false);

    // Only a clean that moved something is a success.
    QString message = result.moved.isEmpty()
        ? QStringLiteral("No items were moved to the Trash.")
        : QStringLiteral("Successfully moved %1 items to the Trash, reclaiming %2.")
              .arg(result.moved.size())
              .arg(formattedByteCount(bytes));
    const qsizetype failed = result.failures.size();
    if (failed > 0) {
        const QString &firstError = result.failures.first().message;
        // One failure is quoted with its error; several are counted, with only the first error
        // quoted.
        message += failed == 1 ? QStringLiteral(" 1 item could not be moved: %1").arg(firstError)
                               : QStringLiteral(" %1 items could not be moved. The first failed with: %2")
                                     .arg(failed)
                                     .arg(firstError);
    }
    m_cleanResult = message;
    Q_EMIT cleanResultChanged();
}

} // namespace halvane
