#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Desktop/FileRevealer.h"
#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Duplicate/DuplicateKeepStrategy.h"
#include "HalvaneCore/Storage/RemovalRun.h"

namespace halvane {

class Clock;
class UndoJournal;

// The duplicate finder screen's state and actions: the groups of the last scan, the keep
// strategy, the selection of copies and the clean that moves the selected copies to the
// Trash under one journal run.
//
// State is read and written on the main thread. The scan and the clean run on the thread
// pool; they are never cancelled, and a clean goes on moving and recording when the screen
// is gone. Their answers come back on the main thread and are dropped when the view-model
// is gone by then.
class DuplicateFinderViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DuplicateFinderViewModel)

public:
    // Of the services: the managed folders, the finder, the Trash, the journal, the clock
    // and the desktop.
    explicit DuplicateFinderViewModel(const AppServices &services, QObject *parent = nullptr);

    const QList<DuplicateGroup> &duplicateGroups() const { return m_groups; }
    bool isScanning() const { return m_isScanning; }
    bool isCleaning() const { return m_isCleaning; }
    DuplicateKeepStrategy selectedStrategy() const { return m_strategy; }
    // The result of the last clean, present until dismissed.
    const std::optional<QString> &cleanAlertMessage() const { return m_cleanAlertMessage; }
    // What the screen says when no file browser could show a copy; empty when nothing.
    const QString &revealFailure() const { return m_revealFailure; }

    qint64 totalWastedBytes() const;
    int totalSelectedDuplicatesCount() const;

    bool canScan() const { return !m_isScanning && !m_isCleaning; }
    bool canClean() const { return totalSelectedDuplicatesCount() > 0 && !m_isScanning && !m_isCleaning; }
    QString scanButtonText() const;
    QString cleanButtonText() const;

    // The managed folders searched: those holding caches or developer data are left out.
    static QStringList searchableFolders(const QStringList &managedFolders);

    // Does nothing while a scan runs.
    void scanDuplicates();
    // Marks every group afresh by the strategy; does not scan.
    void setStrategy(DuplicateKeepStrategy strategy);
    // The group decides: the last unselected copy and a manual copy stay unselected.
    void setSelection(int groupIndex, const QUuid &itemId, bool isSelected);
    // Does nothing when nothing is selected.
    void cleanDuplicates();
    void dismissCleanAlert();
    void reveal(const QString &path);

    // The selected copies a clean moves to the Trash, group after group. A group whose
    // copies are all selected, or whose kept copies are all gone from the disk since the
    // scan, gives none.
    static QList<RemovalRun::Item> copiesToTrash(const QList<DuplicateGroup> &groups);

Q_SIGNALS:
    void scanningChanged(bool scanning);
    void cleaningChanged(bool cleaning);
    // The list was replaced.
    void groupsChanged();
    // Selection flags changed; groupIndex -1 for every group.
    void selectionChanged(int groupIndex);
    void strategyChanged(DuplicateKeepStrategy strategy);
    void cleanAlertMessageChanged();
    void revealFailureChanged();

private:
    void setScanning(bool scanning);
    void setCleaning(bool cleaning);
    void finishClean(const RemovalRun::Result &result);

    std::function<QStringList()> m_managedFolders;
    std::function<QList<DuplicateGroup>(const QStringList &, DuplicateKeepStrategy)> m_findDuplicates;
    RemovalRun::MoveToTrash m_moveToTrash;
    UndoJournal &m_journal;
    Clock &m_clock;
    FileRevealer m_revealer;
    QString m_revealFailure;
    QList<DuplicateGroup> m_groups;
    bool m_isScanning = false;
    DuplicateKeepStrategy m_strategy = DuplicateKeepStrategy::keepOldest;
    bool m_isCleaning = false;
    std::optional<QString> m_cleanAlertMessage;
};

} // namespace halvane
