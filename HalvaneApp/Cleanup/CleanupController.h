#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "HalvaneApp/Cleanup/ScanEventBatcher.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Models/ScanCategory.h"
#include "HalvaneCore/Storage/RemovalRun.h"

namespace halvane {

class AppState;
class Clock;
class ScanEventStream;
class UndoJournal;

// The storage cleanup screen's state and actions, and the owner of its scan and clean. One
// lives for the whole process, so a scan or a clean goes on when the user leaves the screen
// and a screen built again shows its progress and its result.
//
// It is the only writer of AppState's scanning flag, scanned items and storage summary.
// Everything public is called on the main thread. The scan reads the scanner's events on a
// thread of its own and the clean moves items on a thread of its own; both hand their
// results to the main thread through postToMainThread.
class CleanupController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CleanupController)

public:
    // Capacity of the volume holding the home folder; each figure is absent when unknown.
    struct DiskCapacity
    {
        std::optional<qint64> total;
        std::optional<qint64> available;
    };

    struct Services
    {
        std::function<QStringList()> managedFolders;
        std::function<std::unique_ptr<ScanEventStream>(const QStringList &folders, bool includeDeveloperCaches)> scan;
        RemovalRun::MoveToTrash moveToTrash;
        std::function<DiskCapacity()> diskCapacity;
        std::function<void(const QString &path)> reveal;
        // Runs a task on the main thread later. Tasks posted while the controller lives must
        // not run after it is gone. Empty: a queued call on the controller.
        std::function<void(std::function<void()>)> postToMainThread;
    };

    static constexpr qint64 fallbackTotalBytes = 1'000'000'000'000;
    static constexpr qint64 fallbackAvailableBytes = 200'000'000'000;

    // The managed folders, the shared scanner and Trash mover, the home volume.
    static Services systemServices();
    static CleanupController &shared();

    CleanupController(AppState &appState, UndoJournal &journal, Clock &clock, Services services,
                      QObject *parent = nullptr);
    // Stops a running scan and waits for it and for a running clean.
    ~CleanupController() override;

    AppState &appState() const { return m_appState; }

    bool isScanning() const;
    bool isCleaning() const { return m_isCleaning; }
    // The scan's status line; empty before the first progress shown.
    const QString &statusText() const { return m_statusText; }
    const std::optional<QString> &cleanResult() const { return m_cleanResult; }
    // The result alert was closed.
    void dismissCleanResult();
    qint64 lifetimeReclaimedBytes() const;
    qint64 freeDiskBytes() const;

    const QList<FileItem> &items() const;
    QList<FileItem> selectedItems() const;
    qint64 selectedBytes() const { return m_selectedBytes; }
    // The categories present in the list, in the fixed category order.
    QList<ScanCategory> groupedCategories() const;
    QList<int> indicesForCategory(ScanCategory category) const;

    bool canScan() const;
    bool canChangeSelectionInBulk() const;
    bool canClean() const;
    // The empty state replaces the list when nothing is listed and no scan runs.
    bool showsEmptyState() const;
    QString scanButtonText() const;
    QString cleanButtonText() const;
    // The status row's text: the status line, or the scanning label before the first one.
    QString statusRowText() const;

    // Does nothing while a scan runs.
    void startScan();
    void selectRecommended();
    void deselectAll();
    // A manual item stays unselected whatever is asked.
    void setItemSelected(int position, bool selected);
    // Does nothing when nothing is selected.
    void cleanSelected();
    void reveal(int position) const;

    // Replaces the storage summary from the listed items and the home volume's capacity.
    void recalculateStorageSummary(qint64 reclaimableBytes);

Q_SIGNALS:
    void statusTextChanged();
    void cleaningChanged(bool cleaning);
    void cleanResultChanged();
    // After AppState changed: count items were appended at first.
    void itemsAppended(int first, int count);
    // After AppState changed: the list was replaced or shortened.
    void itemsReset();
    // After AppState changed: the selection of every item may differ.
    void selectionChanged();
    void itemSelectionChanged(int position);

private:
    void post(std::function<void()> task);
    void setStatusText(const QString &text);
    // Changes AppState's list in place without copying it, then publishes it once.
    void changeItems(const std::function<void(QList<FileItem> &)> &change);
    void appendItems(const QList<FileItem> &items);
    void publishScanOutput(ScanEventBatcher::Output output);
    void recomputeSelectedBytes();
    void runScan(const std::stop_token &stop);
    void finishClean(const QList<FileItem> &cleaned, const RemovalRun::Result &result);

    AppState &m_appState;
    UndoJournal &m_journal;
    Clock &m_clock;
    Services m_services;
    QString m_statusText;
    bool m_isCleaning = false;
    std::optional<QString> m_cleanResult;
    qint64 m_selectedBytes = 0;
    std::jthread m_scanThread;
    std::jthread m_cleanThread;
};

} // namespace halvane
