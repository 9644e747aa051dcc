#include "HalvaneApp/Cleanup/CleanupController.h"

#include <algorithm>
#include <chrono>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QUrl>

#include "HalvaneApp/AppState.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Models/StorageSummary.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Scanner/StorageScanner.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

namespace {

// How long the scan's reader waits for events before it looks at its stop request again.
constexpr std::chrono::milliseconds readTimeout(50);

CleanupController::DiskCapacity homeVolumeCapacity()
{
    QStorageInfo volume(QDir::homePath());
    if (!volume.isValid() || !volume.isReady())
        return {};
    CleanupController::DiskCapacity capacity;
    if (const qint64 total = volume.bytesTotal(); total >= 0)
        capacity.total = total;
    if (const qint64 available = volume.bytesAvailable(); available >= 0)
        capacity.available = available;
    return capacity;
}

// The desktop has no portable way to select a file in its browser; its folder is opened.
void openContainingFolder(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace

CleanupController::Services CleanupController::systemServices()
{
    Services services;
    services.managedFolders = [] { return QStringList(FileAccessService::shared().getManagedFolderURLs()); };
    services.scan = [](const QStringList &folders, bool includeDeveloperCaches) {
        return StorageScanner::shared().scan(folders, includeDeveloperCaches);
    };
    services.moveToTrash = RemovalRun::trashMover();
    services.diskCapacity = homeVolumeCapacity;
    services.reveal = openContainingFolder;
    return services;
}

CleanupController &CleanupController::shared()
{
    static CleanupController controller(AppState::shared(), UndoJournal::shared(), Clock::system(), systemServices());
    return controller;
}

CleanupController::CleanupController(AppState &appState, UndoJournal &journal, Clock &clock, Services services,
                                     QObject *parent)
    : QObject(parent)
    , m_appState(appState)
    , m_journal(journal)
    , m_clock(clock)
    , m_services(std::move(services))
{
    recomputeSelectedBytes();
}

CleanupController::~CleanupController()
{
    // The threads use the services and the journal; they end before those go.
    m_scanThread.request_stop();
    if (m_scanThread.joinable())
        m_scanThread.join();
    if (m_cleanThread.joinable())
        m_cleanThread.join();
}

void CleanupController::post(std::function<void()> task)
{
    if (m_services.postToMainThread)
        m_services.postToMainThread(std::move(task));
    else
        QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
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
    return localized("action.clean") + QStringLiteral(" (") + formattedByteCount(m_selectedBytes) + QStringLiteral(")");
}

QString CleanupController::statusRowText() const
{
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
    const int first = int(items().size());
    changeItems([&batch](QList<FileItem> &list) { list.append(batch); });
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
    m_appState.setScanning(true);
    m_appState.setScannedItems({});
    m_selectedBytes = 0;
    Q_EMIT itemsReset();
    setStatusText(QStringLiteral("Initializing storage scan..."));
    m_scanThread = std::jthread([this](std::stop_token stop) { runScan(stop); });
}

void CleanupController::runScan(const std::stop_token &stop)
{
    const QStringList folders = m_services.managedFolders ? m_services.managedFolders() : QStringList();
    std::unique_ptr<ScanEventStream> stream = m_services.scan(folders, true);
    ScanEventBatcher batcher(m_clock.now());
    bool ended = false;
    while (!ended && !stop.stop_requested()) {
        const QList<ScanEvent> events = stream->takeAvailable(readTimeout);
        if (events.isEmpty() && stream->isFinished())
            break;
        for (const ScanEvent &event : events) {
            ScanEventBatcher::Output output = batcher.handle(event, m_clock.now());
            ended = output.end.has_value();
            if (!output.isEmpty())
                post([this, output = std::move(output)]() mutable { publishScanOutput(std::move(output)); });
            if (ended)
                break;
        }
    }
    if (!ended && !stop.stop_requested()) {
        // A stream that ends without its last event would leave the screen scanning forever.
        ScanEventBatcher::Output output = batcher.handle(ScanEvent::cancelled(), m_clock.now());
        post([this, output = std::move(output)]() mutable { publishScanOutput(std::move(output)); });
    }
}

void CleanupController::publishScanOutput(ScanEventBatcher::Output output)
{
    // The pending items go in before the scanning flag clears, all in this one step.
    appendItems(output.items);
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
    for (const FileItem &item : items())
        breakdown[item.category()] += item.fileSize();
    const DiskCapacity capacity = m_services.diskCapacity ? m_services.diskCapacity() : DiskCapacity{};
    const qint64 total = capacity.total.value_or(fallbackTotalBytes);
    const qint64 available = capacity.available.value_or(fallbackAvailableBytes);
    const qint64 used = std::max<qint64>(total - available, 0);
    m_appState.setStorageSummary(StorageSummary(total, available, used, reclaimableBytes, lifetimeReclaimedBytes(),
                                                breakdown));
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
    if (position < 0 || position >= items().size())
        return;
    const FileItem &current = items().at(position);
    // setSelected keeps a manual item unselected, also when a disabled checkbox is bypassed.
    const bool wanted = selected && RiskLabels::isSelectable(current.riskLabel());
    if (current.isSelected() == wanted)
        return;
    const qint64 size = current.fileSize();
    changeItems([position, wanted](QList<FileItem> &list) { list[position].setSelected(wanted); });
    m_selectedBytes += wanted ? size : -size;
    Q_EMIT itemSelectionChanged(position);
}

void CleanupController::reveal(int position) const
{
    if (position >= 0 && position < items().size() && m_services.reveal)
        m_services.reveal(items().at(position).url());
}

void CleanupController::cleanSelected()
{
    // The items are taken now: a selection changed while the clean runs does not change it.
    const QList<FileItem> toClean = selectedItems();
    if (toClean.isEmpty())
        return;
    m_isCleaning = true;
    Q_EMIT cleaningChanged(true);
    if (m_cleanThread.joinable())
        m_cleanThread.join();
    m_cleanThread = std::jthread([this, toClean](std::stop_token stop) {
        QList<RemovalRun::Item> items;
        items.reserve(toClean.size());
        for (const FileItem &item : toClean)
            items.append({item.url(), item.fileSize()});
        RemovalRun::Result result = RemovalRun(m_services.moveToTrash, m_journal, m_clock).trash(items, std::nullopt, stop);
        post([this, toClean, result = std::move(result)] { finishClean(toClean, result); });
    });
}

void CleanupController::finishClean(const QList<FileItem> &cleaned, const RemovalRun::Result &result)
{
    // Only moved items leave the list; one that could not be moved stays, as it was, for
    // another try.
    QSet<QUuid> moved;
    for (const RemovalRun::Moved &item : result.moved)
        moved.insert(cleaned.at(item.index).id());
    changeItems([&moved](QList<FileItem> &list) {
        list.removeIf([&moved](const FileItem &item) { return moved.contains(item.id()); });
    });
    recomputeSelectedBytes();
    Q_EMIT itemsReset();

    const StorageSummary &current = m_appState.storageSummary();
    const qint64 bytes = result.movedBytes;
    m_appState.setStorageSummary(StorageSummary(current.totalDiskBytes(), current.freeDiskBytes() + bytes,
                                                std::max<qint64>(current.usedDiskBytes() - bytes, 0),
                                                std::max<qint64>(current.reclaimableBytes() - bytes, 0),
                                                current.lifetimeReclaimedBytes() + bytes, {}));

    m_isCleaning = false;
    Q_EMIT cleaningChanged(false);

    QString message = QStringLiteral("Successfully moved %1 items to the Trash, reclaiming %2.")
                          .arg(result.moved.size())
                          .arg(formattedByteCount(bytes));
    const qsizetype failed = result.failures.size();
    if (failed > 0) {
        const QString &firstError = result.failures.first().message;
        message += failed == 1 ? QStringLiteral(" 1 item could not be moved: %1").arg(firstError)
                               : QStringLiteral(" %1 items could not be moved. The first failed with: %2")
                                     .arg(failed)
                                     .arg(firstError);
    }
    m_cleanResult = message;
    Q_EMIT cleanResultChanged();
}

} // namespace halvane
