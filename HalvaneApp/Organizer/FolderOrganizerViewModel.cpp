/*
 * Carries out the organizer screen's actions by giving folder listing, analysis, renames and
 * application to BackgroundWork::run, each with a worker, a success callback and a failure
 * callback, and folding the answers back into state. Every setter emits its signal only when the
 * value really differs. start() or a folder choice leads to organizeFolder(), which resets the
 * scope, lists sub-folders and then analyses; analysis answers pass through finishAnalysis(),
 * which checks two counters before touching the proposal. Renames are queued and run one at a time
 * through startNextRename(), and an apply pressed during them waits until the queue drains.
 */
#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <QDir>
#include <QHash>

#include "HalvaneApp/UI/BackgroundWork.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeLayout.h"

namespace halvane {

namespace {

QString nameOf(const QString &path)
{
    return PathText::lastComponent(path).toString();
}

// Switches every move of the group; false when each was so already.
bool selectEveryMove(OrganizationCategoryGroup &group, bool selected)
{
    // Checked first so that an unchanged group is not rewritten and no signal follows; a group
    // with no moves also counts as unchanged.
    if (std::ranges::all_of(group.moves(), [selected](const ProposedMove &move) { return move.isSelected() == selected; }))
        return false;
    // The moves are edited on a copy and written back whole through setMoves().
    QList<ProposedMove> moves = group.moves();
    for (ProposedMove &move : moves)
        move.setSelected(selected);
    group.setMoves(std::move(moves));
    return true;
}

// Carries both results of the start worker, so the main thread receives them together.
struct StartAnswer
{
    QStringList folders;
    std::optional<QString> defaultFolder;
};

} // namespace

FolderOrganizerViewModel::FolderOrganizerViewModel(const AppServices &services, FolderChooser chooseFolder,
                                                   QObject *parent)
    : QObject(parent)
    , m_managedFolders(services.managedFolders)
    , m_addManagedFolder(services.addManagedFolder)
    , m_discoverSubfolders(services.discoverSubfolders)
    , m_analyzeFolder(services.analyzeFolder)
    , m_updateCategory(services.updateCategory)
    , m_applyMoves(services.applyMoves)
    , m_journal(services.journal)
    , m_revealer(services.desktop)
    , m_chooseFolder(std::move(chooseFolder))
{
}

void FolderOrganizerViewModel::setFolderChooser(FolderChooser chooseFolder)
{
    m_chooseFolder = std::move(chooseFolder);
}

std::optional<QString> FolderOrganizerViewModel::activeTargetFolder() const
{
    if (!m_selectedFolder)
        return std::nullopt;
    if (m_subfolderOption.kind() == SubfolderOption::Kind::specific)
        return m_subfolderOption.folder();
    return m_selectedFolder;
}

int FolderOrganizerViewModel::totalMovesCount() const
{
    int count = 0;
    // Counts every move, selected or not.
    for (const OrganizationCategoryGroup &group : m_groups)
        count += int(group.moves().size());
    return count;
}

qint64 FolderOrganizerViewModel::totalSelectedSize() const
{
    qint64 total = 0;
    // Each group's totalSize() is summed as it is; no selection check is made here.
    for (const OrganizationCategoryGroup &group : m_groups)
        total += group.totalSize();
    return total;
}

int FolderOrganizerViewModel::selectedItemsCount() const
{
    int count = 0;
    for (const OrganizationCategoryGroup &group : m_groups)
        count += int(std::ranges::count_if(group.moves(), &ProposedMove::isSelected));
    return count;
}

QList<int> FolderOrganizerViewModel::filteredCategoryGroupIndices() const
{
    QList<int> shown;
    for (int index = 0; index < m_groups.size(); ++index) {
        // Example: groups named [A, B, A] with filter "A" give [0, 2]; with no filter they give
        // [0, 1, 2].
        if (!m_filter || isSameCategoryName(m_groups.at(index).name(), *m_filter))
            shown.append(index);
    }
    return shown;
}

bool FolderOrganizerViewModel::isGroupSelected(int groupIndex) const
{
    if (groupIndex < 0 || groupIndex >= m_groups.size())
        return false;
    // Out-of-range indices read as off, while a group with no moves reads as on, because all_of
    // over an empty list is true.
    return std::ranges::all_of(m_groups.at(groupIndex).moves(), &ProposedMove::isSelected);
}

QString FolderOrganizerViewModel::proposalTitle() const
{
    return QStringLiteral("Proposed Folder Structure (%1 items)").arg(totalMovesCount());
}

QString FolderOrganizerViewModel::selectedSizeText() const
{
    return QStringLiteral("Selected: ") + formattedByteCount(totalSelectedSize());
}

QString FolderOrganizerViewModel::expandButtonText() const
{
    // Any collapsed card makes the button offer Expand All, matching toggleAllCategories().
    return m_collapsed.isEmpty() ? QStringLiteral("Collapse All") : QStringLiteral("Expand All");
}

QString FolderOrganizerViewModel::applyButtonText() const
{
    return QStringLiteral("Apply Organization Moves (%1)").arg(selectedItemsCount());
}

QString FolderOrganizerViewModel::subfolderLabel(const QString &subfolder) const
{
    if (!m_selectedFolder)
        return nameOf(subfolder);
    // A plain replacement of the text, not a comparison of components.
    QString label = subfolder;
    // Example: chosen "/data" and sub-folder "/data/Photos/2020" give "Photos/2020"; every
    // occurrence of the prefix is removed, not only a leading one.
    label.replace(*m_selectedFolder + QLatin1Char('/'), QString());
    // Only a sub-folder equal to the chosen folder plus "/" ends up empty here, and falls back to
    // its last component.
    return label.isEmpty() ? nameOf(subfolder) : label;
}

bool FolderOrganizerViewModel::isSameCategoryName(const QString &first, const QString &second)
{
    // The exact comparison comes first; NFC then makes a precomposed "é" equal to "e" followed by
    // a combining accent, while "Images" and "images" still differ.
    return first == second
           || first.normalized(QString::NormalizationForm_C) == second.normalized(QString::NormalizationForm_C);
}

std::optional<QString> FolderOrganizerViewModel::defaultFolder(const QStringList &folders, const HomeLayout &layout)
{
    // Each folder is cleaned before the lookup; the download paths are compared as the layout
    // returns them.
    const QStringList downloads = layout.allPaths(HomeLayout::Place::downloads);
    for (const QString &folder : folders) {
        // The first match in the order of the list wins, and the name test is case-sensitive.
        if (nameOf(folder) == QLatin1String("Downloads") || downloads.contains(QDir::cleanPath(folder)))
            return folder;
    }
    // With no match the first folder is taken; an empty list gives no folder.
    return folders.isEmpty() ? std::nullopt : std::optional(folders.constFirst());
}

QString FolderOrganizerViewModel::emptyResultMessage(const SubfolderOption &scope, const QString &target)
{
    // Only the deep scan has nothing left to widen, so the other scopes get a message pointing to
    // the deep scan or a sub-folder.
    if (scope.kind() == SubfolderOption::Kind::deepScan)
        return QStringLiteral("No files found in '%1' that need relocation.").arg(nameOf(target));
    return QStringLiteral("No loose files found in '%1' at the top level. Try switching to 'All Subfolders (Deep "
                          "Scan)' or selecting a subfolder above.")
        .arg(nameOf(target));
}

QString FolderOrganizerViewModel::summaryText(const PlanExecutionSummary &summary)
{
    return QStringLiteral("%1 items relocated into organized subfolders • Reversible via History")
        .arg(summary.itemsProcessed());
}

QString FolderOrganizerViewModel::groupCountText(const OrganizationCategoryGroup &group)
{
    return QStringLiteral("%1 items • %2").arg(group.moves().size()).arg(group.formattedTotalSize());
}

bool FolderOrganizerViewModel::showsFromNote(const ProposedMove &move)
{
    // Example: relative path "sub/a.pdf" with an original ending in "a.pdf" shows the note;
    // "a.pdf" alone does not, and neither does an empty relative path.
    return !move.sourceRelativePath().isEmpty() && move.sourceRelativePath() != nameOf(move.originalURL());
}

void FolderOrganizerViewModel::start()
{
    BackgroundWork::run(
        this,
        [managedFolders = m_managedFolders] {
            StartAnswer answer;
            // Without the service the list is empty, and so is the default folder.
            answer.folders = managedFolders ? managedFolders() : QStringList();
            answer.defaultFolder = defaultFolder(answer.folders, HomeLayout::current());
            return answer;
        },
        [this](const StartAnswer &answer) {
            // Only a list that differs is replaced and signalled.
            if (m_availableFolders != answer.folders) {
                m_availableFolders = answer.folders;
                Q_EMIT availableFoldersChanged();
            }
            if (!m_selectedFolder) {
                // Choosing it lists its sub-folders and analyses it.
                if (answer.defaultFolder && !m_isApplying)
                    organizeFolder(*answer.defaultFolder);
                // The organizeFolder() path lists sub-folders itself, so the reload below is for a
                // folder chosen earlier.
                return;
            }
            loadSubfolders(*m_selectedFolder, [this] {
                // A proposal on screen stays; it is not analysed again.
                if (m_groups.isEmpty())
                    analyzeActiveFolder();
            });
        },
        // Without the managed folders the picker stays as it is.
        [](const std::exception_ptr &) {});
}

void FolderOrganizerViewModel::setSelectedFolder(const QString &folder)
{
    // An unset folder never compares equal, so the first choice always goes through.
    if (m_isApplying || m_selectedFolder == folder)
        return;
    organizeFolder(folder);
}

void FolderOrganizerViewModel::setSubfolderOption(const SubfolderOption &option)
{
    if (m_isApplying || option == m_subfolderOption)
        return;
    // The new scope is stored first, because analyzeActiveFolder() reads it to pick the target and
    // the deep-scan flag.
    assignSubfolderOption(option);
    analyzeActiveFolder();
}

void FolderOrganizerViewModel::setStrategy(OrganizationStrategy strategy)
{
    if (m_isApplying || strategy == m_strategy)
        return;
    m_strategy = strategy;
    Q_EMIT strategyChanged();
    // Analyses again with the new strategy; the current proposal stays on screen until the answer
    // comes.
    analyzeActiveFolder();
}

void FolderOrganizerViewModel::retryWithDeepScan()
{
    // Goes through setSubfolderOption(), so nothing is analysed again when the scope is already
    // the deep scan or the moves are being applied.
    setSubfolderOption(SubfolderOption::deepScan());
}

void FolderOrganizerViewModel::organizeFolder(const QString &folder)
{
    if (m_selectedFolder != folder) {
        m_selectedFolder = folder;
        Q_EMIT selectedFolderChanged();
    }
    // At once: a sub-folder of the folder chosen before must not stay the target.
    assignSubfolderOption(SubfolderOption::deepScan());
    // The analysis waits for the sub-folder list; if another folder is chosen first, this callback
    // is dropped and only the newer folder is analysed.
    loadSubfolders(folder, [this] { analyzeActiveFolder(); });
}

void FolderOrganizerViewModel::assignSubfolderOption(const SubfolderOption &option)
{
    if (option == m_subfolderOption)
        return;
    m_subfolderOption = option;
    Q_EMIT subfolderOptionChanged();
}

void FolderOrganizerViewModel::loadSubfolders(const QString &folder, std::function<void()> afterwards)
{
    BackgroundWork::run(
        this,
        [discover = m_discoverSubfolders, folder] {
            // Without the service no sub-folders are offered.
            return discover ? discover(folder, subfolderDepth) : QList<QString>();
        },
        [this, folder, afterwards = std::move(afterwards)](const QList<QString> &found) {
            // Another folder chosen since has lists of its own coming.
            if (m_selectedFolder != folder)
                return;
            if (found != m_discoveredSubfolders) {
                m_discoveredSubfolders = found;
                Q_EMIT discoveredSubfoldersChanged();
            }
            if (afterwards)
                afterwards();
        },
        [](const std::exception_ptr &) {});
}

void FolderOrganizerViewModel::analyzeActiveFolder()
{
    const std::optional<QString> target = activeTargetFolder();
    if (!target || m_isApplying)
        return;
    setAnalyzing(true);
    // Error, summary and filter of the previous run are cleared before the new one starts.
    setErrorMessage(std::nullopt);
    setSummary(std::nullopt);
    setCategoryFilter(std::nullopt);
    // The proposal on screen stays under the indicator until the answer replaces it.
    const int token = ++m_latestAnalysis;
    // Captured so that a discard or apply made during the run can be detected when it answers.
    const int epoch = m_proposalEpoch;
    // Captured so that the empty-result message describes the scope actually analysed, even if the
    // picker has changed since.
    const SubfolderOption scope = m_subfolderOption;
    BackgroundWork::run(
        this,
        [analyze = m_analyzeFolder, folder = *target, includeSubfolders = includesSubfolders(), strategy = m_strategy] {
            // A missing engine gives an empty list, which is shown as an empty result with its
            // message.
            return analyze ? analyze(folder, includeSubfolders, strategy) : QList<OrganizationCategoryGroup>();
        },
        [this, token, epoch, scope, folder = *target](const QList<OrganizationCategoryGroup> &groups) {
            finishAnalysis(token, epoch, scope, folder, groups, {});
        },
        [this, token, epoch, scope, folder = *target](const std::exception_ptr &failure) {
            // No groups are passed on failure, so finishAnalysis() can tell a failure from an
            // empty result.
            finishAnalysis(token, epoch, scope, folder, std::nullopt, FailureReport::describe(failure));
        });
}

void FolderOrganizerViewModel::finishAnalysis(int token, int proposalEpoch, const SubfolderOption &scope,
                                              const QString &target,
                                              const std::optional<QList<OrganizationCategoryGroup>> &groups,
                                              const QString &failure)
{
    // A newer analysis is under way: the screen stays busy until it answers.
    if (token != m_latestAnalysis)
        return;
    // Discarded or applied since it started: what is on screen now stays.
    if (proposalEpoch != m_proposalEpoch) {
        // Only the indicator is cleared; the groups and banners stay as the discard or apply left
        // them.
        setAnalyzing(false);
        return;
    }
    // A failure also clears the proposal, since value_or gives an empty list.
    replaceGroups(groups.value_or(QList<OrganizationCategoryGroup>()));
    setAnalyzing(false);
    // A failure shows its description; an empty success shows the scope's message; a non-empty
    // success shows no error.
    if (!groups)
        setErrorMessage(failure);
    else if (groups->isEmpty())
        setErrorMessage(emptyResultMessage(scope, target));
}

void FolderOrganizerViewModel::pickCustomFolder()
{
    if (!m_chooseFolder || m_isApplying)
        return;
    // The chooser runs directly on the calling thread and blocks until the user answers.
    const std::optional<QString> chosen = m_chooseFolder();
    if (!chosen || chosen->isEmpty())
        return;
    BackgroundWork::run(
        this,
        [addManagedFolder = m_addManagedFolder, chosen = *chosen] {
            // A path that cannot be resolved is still used in cleaned form.
            const QString location = FileSystem::resolvedPath(chosen).value_or(QDir::cleanPath(chosen));
            // Kept as a managed folder, beside those managed already, where it can be;
            // organized all the same where not.
            try {
                if (addManagedFolder)
                    addManagedFolder(location);
            } catch (...) {
            }
            return location;
        },
        [this](const QString &location) {
            // Added to the local list only, without reading the managed folders again.
            if (!m_availableFolders.contains(location)) {
                m_availableFolders.append(location);
                Q_EMIT availableFoldersChanged();
            }
            // Checked again, because an apply may have started while the worker ran.
            if (!m_isApplying)
                organizeFolder(location);
        },
        [](const std::exception_ptr &) {});
}

void FolderOrganizerViewModel::revealTargetFolder()
{
    const std::optional<QString> target = activeTargetFolder();
    if (!target)
        return;
    // The previous failure is cleared before the new attempt, with a signal only if there was one.
    if (!m_revealFailure.isEmpty()) {
        m_revealFailure.clear();
        Q_EMIT revealFailureChanged();
    }
    // The callback runs only on failure and sets the text the screen shows.
    m_revealer.reveal(*target, this, [this](const QString &failure) {
        m_revealFailure = failure;
        Q_EMIT revealFailureChanged();
    });
}

void FolderOrganizerViewModel::applyOrganization()
{
    const std::optional<QString> target = activeTargetFolder();
    if (m_groups.isEmpty() || !target || !m_selectedFolder || m_isApplying)
        return;
    // The names the user typed are the ones applied: renames still on their way come first.
    if (m_isRenaming || !m_pendingRenames.isEmpty()) {
        // startNextRename() calls applyOrganization() again once the last rename has answered; the
        // checks above run again then.
        m_applyAfterRenames = true;
        return;
    }
    const QString root = *m_selectedFolder;
    // An analysis still on its way must not replace the proposal being applied.
    ++m_proposalEpoch;
    setErrorMessage(std::nullopt);
    setApplying(true);
    BackgroundWork::run(
        this,
        [applyMoves = m_applyMoves, &journal = m_journal, groups = m_groups, allowedRoots = QStringList{root, *target}] {
            // Wrapped in an optional to match the type setSummary() takes.
            return std::optional(applyMoves(groups, journal, allowedRoots));
        },
        [this, root](const std::optional<PlanExecutionSummary> &summary) {
            setApplying(false);
            setSummary(summary);
            // The applied proposal is cleared and the filter dropped, so the screen shows the
            // summary.
            replaceGroups({});
            setCategoryFilter(std::nullopt);
            // The sub-folders are listed again, as the moves may have created new folders; no
            // analysis follows, since no callback is given.
            loadSubfolders(root);
        },
        [this](const std::exception_ptr &failure) {
            // The proposal stays as it was, to be applied again.
            setApplying(false);
            // applying is cleared first, so the proposal can be edited and applied again.
            setErrorMessage(FailureReport::describe(failure));
        });
}

void FolderOrganizerViewModel::discardProposal()
{
    if (m_isApplying)
        return;
    // Also cancels an apply that was waiting for renames.
    m_applyAfterRenames = false;
    // An analysis still running will then only clear its indicator instead of bringing back a
    // proposal.
    ++m_proposalEpoch;
    replaceGroups({});
    // Collapsed cards are stored by position, so they are cleared with the groups.
    if (!m_collapsed.isEmpty()) {
        m_collapsed.clear();
        Q_EMIT collapsedChanged();
    }
    setCategoryFilter(std::nullopt);
}

void FolderOrganizerViewModel::renameGroup(int groupIndex, const QString &name)
{
    // The target is taken when the name is typed, and the rename uses it even if the scope changes
    // before it runs.
    const std::optional<QString> destRoot = activeTargetFolder();
    if (!destRoot || m_isApplying || groupIndex < 0 || groupIndex >= m_groups.size())
        return;
    // Queued by the group's id rather than its index, which another proposal would give to a
    // different group.
    const QUuid groupId = m_groups.at(groupIndex).id();
    // Example: queue [A "x", B "y"], then A renamed "z" gives [A "z", B "y"]; A keeps its place in
    // the queue.
    const auto pending = std::ranges::find(m_pendingRenames, groupId, &PendingRename::groupId);
    if (pending != m_pendingRenames.end())
        *pending = PendingRename{groupId, name, *destRoot};
    else
        m_pendingRenames.append(PendingRename{groupId, name, *destRoot});
    startNextRename();
}

void FolderOrganizerViewModel::startNextRename()
{
    // Entries whose group has gone are skipped; the loop stops as soon as one rename is running.
    while (!m_isRenaming && !m_pendingRenames.isEmpty()) {
        const PendingRename next = m_pendingRenames.takeFirst();
        const auto group = std::ranges::find(m_groups, next.groupId, &OrganizationCategoryGroup::id);
        if (group == m_groups.end())
            continue; // the proposal it belonged to is gone
        m_isRenaming = true;
        BackgroundWork::run(
            this,
            [updateCategory = m_updateCategory, index = qsizetype(group - m_groups.begin()), next, groups = m_groups] {
                // Without the service the groups come back unchanged, and takeOverRename() then
                // finds nothing to change.
                return updateCategory ? updateCategory(index, next.name, groups, next.destRoot) : groups;
            },
            [this, groupId = next.groupId](const QList<OrganizationCategoryGroup> &renamed) {
                m_isRenaming = false;
                takeOverRename(groupId, renamed);
                startNextRename();
            },
            [this](const std::exception_ptr &) {
                // A failed rename is dropped without a message, and the queue goes on.
                m_isRenaming = false;
                startNextRename();
            });
    }
    // Reached with no rename running only when the queue is empty, which is when a waiting apply
    // may go ahead.
    if (!m_isRenaming && m_applyAfterRenames) {
        m_applyAfterRenames = false;
        applyOrganization();
    }
}

void FolderOrganizerViewModel::takeOverRename(const QUuid &groupId, const QList<OrganizationCategoryGroup> &renamed)
{
    // Only the renamed group's names and targets are taken over: toggles made while the
    // engine worked stay, and a proposal replaced meanwhile has no such group any more.
    const auto current = std::ranges::find(m_groups, groupId, &OrganizationCategoryGroup::id);
    const auto answer = std::ranges::find(renamed, groupId, &OrganizationCategoryGroup::id);
    if (current == m_groups.end() || answer == renamed.end())
        return;
    // Pointers into the answer's moves, valid only while this call runs.
    QHash<QUuid, const ProposedMove *> retargeted;
    for (const ProposedMove &move : answer->moves())
        retargeted.insert(move.id(), &move);
    // A copy is edited so it can be compared with the current group before anything is replaced.
    OrganizationCategoryGroup group = *current;
    group.setName(answer->name());
    group.setDestinationFolder(answer->destinationFolder());
    QList<ProposedMove> moves = group.moves();
    for (ProposedMove &move : moves) {
        // Moves the answer does not know keep their old targets, and selection is never copied
        // from the answer.
        if (const ProposedMove *other = retargeted.value(move.id())) {
            move.setCategoryName(other->categoryName());
            move.setTargetURL(other->targetURL());
        }
    }
    group.setMoves(std::move(moves));
    // An answer that changes nothing emits no signal.
    if (group == *current)
        return;
    *current = std::move(group);
    Q_EMIT groupsChanged(int(current - m_groups.begin()));
}

void FolderOrganizerViewModel::setMoveSelected(int groupIndex, int moveIndex, bool selected)
{
    if (m_isApplying || groupIndex < 0 || groupIndex >= m_groups.size())
        return;
    OrganizationCategoryGroup &group = m_groups[groupIndex];
    // Out-of-range moves and a selection that is already as asked change nothing.
    if (moveIndex < 0 || moveIndex >= group.moves().size() || group.moves().at(moveIndex).isSelected() == selected)
        return;
    QList<ProposedMove> moves = group.moves();
    moves[moveIndex].setSelected(selected);
    group.setMoves(std::move(moves));
    Q_EMIT groupsChanged(groupIndex);
}

void FolderOrganizerViewModel::setGroupSelected(int groupIndex, bool selected)
{
    if (m_isApplying || groupIndex < 0 || groupIndex >= m_groups.size())
        return;
    if (selectEveryMove(m_groups[groupIndex], selected))
        Q_EMIT groupsChanged(groupIndex);
}

void FolderOrganizerViewModel::selectOnlyCategory(const QString &name)
{
    // Example: groups Images and Docs, with "Images" asked for, turn every Images move on and
    // every Docs move off.
    changeSelection([&name](const OrganizationCategoryGroup &group) { return isSameCategoryName(group.name(), name); });
}

void FolderOrganizerViewModel::selectAllItems()
{
    changeSelection([](const OrganizationCategoryGroup &) { return true; });
}

void FolderOrganizerViewModel::deselectAllItems()
{
    changeSelection([](const OrganizationCategoryGroup &) { return false; });
}

void FolderOrganizerViewModel::changeSelection(const std::function<bool(const OrganizationCategoryGroup &)> &selectedIn)
{
    if (m_isApplying)
        return;
    // Example: only group 3 changes and the signal carries 3; groups 0 and 3 change and it carries
    // -1.
    int changedGroup = -2; // none yet; -1 once several changed
    for (int index = 0; index < m_groups.size(); ++index) {
        if (selectEveryMove(m_groups[index], selectedIn(m_groups.at(index))))
            changedGroup = changedGroup == -2 ? index : -1;
    }
    if (changedGroup != -2)
        Q_EMIT groupsChanged(changedGroup);
}

void FolderOrganizerViewModel::setCategoryFilter(const std::optional<QString> &name)
{
    if (name == m_filter)
        return;
    m_filter = name;
    Q_EMIT filterChanged();
}

void FolderOrganizerViewModel::toggleCollapsed(int groupIndex)
{
    // remove() reports whether the index was there; if not, it is added, so each call flips the
    // card.
    if (!m_collapsed.remove(groupIndex))
        m_collapsed.insert(groupIndex);
    Q_EMIT collapsedChanged();
}

void FolderOrganizerViewModel::toggleAllCategories()
{
    // Any collapsed card makes this expand them all; only when none is collapsed are all
    // collapsed.
    if (!m_collapsed.isEmpty()) {
        m_collapsed.clear();
    } else {
        for (int index = 0; index < m_groups.size(); ++index)
            m_collapsed.insert(index);
    }
    Q_EMIT collapsedChanged();
}

void FolderOrganizerViewModel::replaceGroups(QList<OrganizationCategoryGroup> groups)
{
    // Only the empty-to-empty case is skipped; any non-empty list is signalled, even one equal to
    // the current.
    if (groups.isEmpty() && m_groups.isEmpty())
        return;
    m_groups = std::move(groups);
    Q_EMIT groupsReplaced();
}

void FolderOrganizerViewModel::setAnalyzing(bool analyzing)
{
    // Like the other setters here, an unchanged value emits nothing.
    if (m_isAnalyzing == analyzing)
        return;
    m_isAnalyzing = analyzing;
    Q_EMIT analyzingChanged(analyzing);
}

void FolderOrganizerViewModel::setApplying(bool applying)
{
    if (m_isApplying == applying)
        return;
    m_isApplying = applying;
    Q_EMIT applyingChanged(applying);
}

void FolderOrganizerViewModel::setErrorMessage(std::optional<QString> message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

void FolderOrganizerViewModel::setSummary(std::optional<PlanExecutionSummary> summary)
{
    if (m_summary == summary)
        return;
    m_summary = std::move(summary);
    Q_EMIT executionSummaryChanged();
}

} // namespace halvane
