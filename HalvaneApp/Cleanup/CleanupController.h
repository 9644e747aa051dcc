#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Cleanup/ScanEventBatcher.h"
#include "HalvaneApp/Desktop/FileRevealer.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Models/ScanCategory.h"
#include "HalvaneCore/Storage/RemovalRun.h"

namespace halvane {

class AppState;
class Clock;
class ScanEventStream;
class UndoJournal;

// The storage cleanup screen's state and actions, and the owner of its scan and clean. The
// window keeps one for the life of the process, so a scan or a clean goes on when the user
// leaves the screen and a screen built again shows its progress and its result.
//
// It is the only writer of AppState's scanning flag, scanned items and storage summary.
// Everything public is called on the main thread. The work runs on the thread pool
// (BackgroundWork): the scan's stream is read there one wait at a time, and each batch of
// events is handled back on the main thread; the clean moves the items there. Destroying
// the controller cancels a running scan; a running clean goes on to its end (the services
// it uses outlive it, see AppServices).
class CleanupController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CleanupController)

public:
    explicit CleanupController(const AppServices &services, QObject *parent = nullptr);
    ~CleanupController() override;

    AppState &appState() const { return m_appState; }

    bool isScanning() const;
    bool isCleaning() const { return m_isCleaning; }
    // The scan's status line; empty before the first progress shown.
    const QString &statusText() const { return m_statusText; }
    const std::optional<QString> &cleanResult() const { return m_cleanResult; }
    // The result alert was closed.
    void dismissCleanResult();
    // What the screen says when no file browser could show an item; empty when nothing.
    const QString &revealFailure() const { return m_revealFailure; }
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
    // Does nothing when nothing is selected or while a clean runs.
    void cleanSelected();
    void reveal(int position);
    // The list is shown again: items no longer where the scan found them (moved to the
    // Trash by another screen, say) leave it, instead of failing at the next clean. Does
    // nothing while a scan or a clean runs.
    void dropVanishedItems();

    // Replaces the storage summary from the listed items and the home volume's capacity.
    void recalculateStorageSummary(qint64 reclaimableBytes);

Q_SIGNALS:
    void statusTextChanged();
    void cleaningChanged(bool cleaning);
    void cleanResultChanged();
    void revealFailureChanged();
    // After AppState changed: count items were appended at first.
    void itemsAppended(int first, int count);
    // After AppState changed: the list was replaced or shortened.
    void itemsReset();
    // After AppState changed: the selection of every item may differ.
    void selectionChanged();
    void itemSelectionChanged(int position);

private:
    void setStatusText(const QString &text);
    // Changes AppState's list in place without copying it, then publishes it once.
    void changeItems(const std::function<void(QList<FileItem> &)> &change);
    void removeItems(const QSet<QUuid> &ids);
    void appendItems(const QList<FileItem> &items);
    void publishScanOutput(ScanEventBatcher::Output output);
    void recomputeSelectedBytes();
    void readScanEvents();
    void handleScanEvents(const QList<ScanEvent> &events);
    void finishClean(const QList<FileItem> &cleaned, const RemovalRun::Result &result);

    AppState &m_appState;
    UndoJournal &m_journal;
    Clock &m_clock;
    std::function<QStringList()> m_managedFolders;
    std::function<std::unique_ptr<ScanEventStream>(const QStringList &, bool)> m_scan;
    RemovalRun::MoveToTrash m_moveToTrash;
    std::function<bool(const QString &)> m_exists;
    std::function<AppServices::DiskCapacity()> m_homeVolumeCapacity;
    FileRevealer m_revealer;
    QString m_statusText;
    bool m_isCleaning = false;
    std::optional<QString> m_cleanResult;
    QString m_revealFailure;
    qint64 m_selectedBytes = 0;
    // Shared with the read waiting on the pool, which may end after the controller.
    std::shared_ptr<ScanEventStream> m_stream;
    std::optional<ScanEventBatcher> m_batcher;
};

} // namespace halvane
