/*
 * Keeps the last scan's groups and runs both the scan and the clean through BackgroundWork. The
 * workers get copies of the service functions and data; the results are applied on the main
 * thread. A clean takes a snapshot of the groups and trashes copiesToTrash of it through one
 * RemovalRun. finishClean then sets the alert text and starts a new scan. setScanning and
 * setCleaning emit only on a real change. A strategy change re-marks the current groups without
 * scanning.
 */
#include "HalvaneApp/Duplicates/DuplicateFinderViewModel.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include <QFileInfo>

#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

namespace {

// The copies the clean leaves in place, still on disk: the scan is a snapshot, and a group
// whose kept copies went since would lose its last copy to the Trash.
bool keepsACopy(const DuplicateGroup &group)
{
    // At least one unselected copy must still exist on disk. For example, in a group of three with
    // two selected, if the one unselected file was deleted after the scan, the group is skipped.
    return std::any_of(group.items().cbegin(), group.items().cend(), [](const FileItem &item) {
        return !item.isSelected() && QFileInfo::exists(item.url());
    });
}

} // namespace

DuplicateFinderViewModel::DuplicateFinderViewModel(const AppServices &services, QObject *parent)
    : QObject(parent)
    , m_managedFolders(services.managedFolders)
    , m_findDuplicates(services.findDuplicates)
    , m_moveToTrash(services.moveToTrash)
    , m_journal(services.journal)
    , m_clock(services.clock)
    , m_revealer(services.desktop)
{
}

// Sums each group's selectedWastedBytes, so only selected copies count.
qint64 DuplicateFinderViewModel::totalWastedBytes() const
{
    qint64 total = 0;
    for (const DuplicateGroup &group : m_groups)
        total += group.selectedWastedBytes();
    return total;
}

int DuplicateFinderViewModel::totalSelectedDuplicatesCount() const
{
    int count = 0;
    for (const DuplicateGroup &group : m_groups)
        count += int(std::count_if(group.items().cbegin(), group.items().cend(),
                                   [](const FileItem &item) { return item.isSelected(); }));
    return count;
}

QString DuplicateFinderViewModel::scanButtonText() const
{
    return m_isScanning ? localized("action.scanning") : QStringLiteral("Scan Duplicates");
}

QString DuplicateFinderViewModel::cleanButtonText() const
{
    if (m_isCleaning)
        return localized("action.cleaning");
    return QStringLiteral("Clean Duplicates (%1)").arg(formattedByteCount(totalWastedBytes()));
}

QStringList DuplicateFinderViewModel::searchableFolders(const QStringList &managedFolders)
{
    // The home layout is read once per call and applied to every folder.
    const HomeLayout layout = HomeLayout::current();
    QStringList kept;
    for (const QString &folder : managedFolders) {
        if (!DuplicateFinderEngine::isExcludedFolder(folder, layout))
            kept.append(folder);
    }
    return kept;
}

void DuplicateFinderViewModel::scanDuplicates()
{
    if (m_isScanning)
        return;
    // The old list is dropped before the work starts. setScanning(true) comes first, so the view
    // shows the busy page, not the empty one, when groupsChanged arrives.
    m_groups.clear();
    setScanning(true);
    Q_EMIT groupsChanged();
    BackgroundWork::run(
        this,
        [managedFolders = m_managedFolders, findDuplicates = m_findDuplicates, strategy = m_strategy] {
            const QStringList folders = managedFolders ? managedFolders() : QStringList();
            return findDuplicates(searchableFolders(folders), strategy);
        },
        [this](const QList<DuplicateGroup> &groups) {
            // groupsChanged fires while isScanning is still true. setScanning(false) then makes
            // the view switch to the list or empty page.
            m_groups = groups;
            Q_EMIT groupsChanged();
            setScanning(false);
        },
        // The finder never fails; a scan that did ends as one that found nothing.
        [this](const std::exception_ptr &) { setScanning(false); });
}

void DuplicateFinderViewModel::setStrategy(DuplicateKeepStrategy strategy)
{
    if (strategy != m_strategy) {
        m_strategy = strategy;
        Q_EMIT strategyChanged(strategy);
    }
    // Every group is re-marked even when the strategy did not change, so choosing the same rule
    // again resets manual selections.
    for (DuplicateGroup &group : m_groups) {
        DuplicateFinderEngine::applyStrategy(strategy, group.items());
        // Lets the group restore its own rules after the strategy has marked its items.
        group.enforceKeepOneInvariant();
    }
    Q_EMIT selectionChanged(-1);
}

void DuplicateFinderViewModel::setSelection(int groupIndex, const QUuid &itemId, bool isSelected)
{
    // An out-of-range index is ignored with no signal.
    if (groupIndex < 0 || groupIndex >= m_groups.size())
        return;
    m_groups[groupIndex].setSelection(itemId, isSelected);
    // Also when the group refused: the checkbox shows the group's state again.
    Q_EMIT selectionChanged(groupIndex);
}

void DuplicateFinderViewModel::cleanDuplicates()
{
    if (totalSelectedDuplicatesCount() == 0)
        return;
    setCleaning(true);
    // The snapshot: selection changes made while the clean runs do not change it.
    const QList<DuplicateGroup> groups = m_groups;
    // Each failure line names the path and the failure sentence given for it.
    const RemovalRun removal(m_moveToTrash, m_journal, m_clock, [](const QString &path, const QString &sentence) {
        return QStringLiteral("Failed to trash duplicate %1: %2").arg(path, sentence);
    });
    // The worker uses only the captured snapshot and RemovalRun copy. If the worker fails,
    // finishClean gets an empty result, so the alert reports zero files cleaned.
    BackgroundWork::run(
        this, [groups, removal] { return removal.trash(copiesToTrash(groups), std::nullopt); },
        [this](const RemovalRun::Result &result) { finishClean(result); },
        [this](const std::exception_ptr &) { finishClean({}); });
}

QList<RemovalRun::Item> DuplicateFinderViewModel::copiesToTrash(const QList<DuplicateGroup> &groups)
{
    QList<RemovalRun::Item> copies;
    for (const DuplicateGroup &group : groups) {
        const auto selected = std::count_if(group.items().cbegin(), group.items().cend(),
                                            [](const FileItem &item) { return item.isSelected(); });
        // A group with nothing selected gives nothing. A group with every copy selected, for
        // example three of three, is also skipped, because trashing it would leave no copy.
        if (selected == 0 || selected >= group.items().size())
            continue;
        if (!keepsACopy(group)) {
            FailureReport::printLine(QStringLiteral("Skipped duplicate group %1: the copy to keep no longer exists")
                                         .arg(group.id().toString(QUuid::WithoutBraces)));
            continue;
        }
        for (const FileItem &item : group.items()) {
            if (item.isSelected())
                copies.append({item.url(), item.fileSize()});
        }
    }
    return copies;
}

void DuplicateFinderViewModel::finishClean(const RemovalRun::Result &result)
{
    setCleaning(false);
    // The counts come from what was actually moved, not from what was selected.
    m_cleanAlertMessage = QStringLiteral("Cleaned %1 duplicate files, freeing %2.")
                              .arg(result.moved.size())
                              .arg(formattedByteCount(result.movedBytes));
    Q_EMIT cleanAlertMessageChanged();
    // A rescan removes the trashed copies from the list. It is ignored if a scan is already
    // running.
    scanDuplicates();
}

void DuplicateFinderViewModel::dismissCleanAlert()
{
    // When no message is present, nothing is emitted.
    if (!m_cleanAlertMessage)
        return;
    m_cleanAlertMessage.reset();
    Q_EMIT cleanAlertMessageChanged();
}

void DuplicateFinderViewModel::reveal(const QString &path)
{
    // Any earlier notice is cleared before the new attempt, because a new failure only arrives
    // later and asynchronously.
    if (!m_revealFailure.isEmpty()) {
        m_revealFailure.clear();
        Q_EMIT revealFailureChanged();
    }
    m_revealer.reveal(path, this, [this](const QString &failure) {
        m_revealFailure = failure;
        Q_EMIT revealFailureChanged();
    });
}

void DuplicateFinderViewModel::setScanning(bool scanning)
{
    // Listeners hear only real transitions, so repeated calls with the same value emit nothing.
    if (m_isScanning == scanning)
        return;
    m_isScanning = scanning;
    Q_EMIT scanningChanged(scanning);
}

void DuplicateFinderViewModel::setCleaning(bool cleaning)
{
    if (m_isCleaning == cleaning)
        return;
    m_isCleaning = cleaning;
    Q_EMIT cleaningChanged(cleaning);
}

} // namespace halvane
