#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Desktop/FileRevealer.h"
#include "HalvaneApp/Organizer/SubfolderOption.h"
#include "HalvaneCore/Agent/PlanExecutionSummary.h"
#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"
#include "HalvaneCore/Organizer/OrganizationStrategy.h"

namespace halvane {

class HomeLayout;
class UndoJournal;

// The folder organizer screen's state and actions: the folder, scope and strategy chosen,
// the proposal the engine made for them, the user's edits of it (names, selection, filter,
// collapsed cards), and its application into the journal.
//
// State is read and written on the main thread only. Listing folders, analysing, renaming
// and applying run on the thread pool and are never cancelled; their answers come back on
// the main thread and are dropped when the view-model is gone by then. An answer that a
// later action made stale is dropped too: the result of an analysis when a newer one was
// started, or the proposal was discarded or applied since; a rename when its group is no
// longer in the proposal; a sub-folder list for a folder no longer chosen.
//
// Changing the folder, the scope or the strategy analyses again; setting a value equal to
// the current one does nothing. While the moves are applied, the proposal cannot be
// changed, discarded or applied again, and nothing is analysed.
class FolderOrganizerViewModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolderOrganizerViewModel)

public:
    // How deep the sub-folders offered as scopes go.
    static constexpr int subfolderDepth = 2;

    // Asks the user for a folder; absent when the user cancels.
    using FolderChooser = std::function<std::optional<QString>()>;

    // Of the services: the managed folders, the folder store, the organizer engine, the
    // journal and the desktop. The folder chooser is the widget layer's business; without
    // one, Browse does nothing until setFolderChooser() supplies it.
    explicit FolderOrganizerViewModel(const AppServices &services, FolderChooser chooseFolder = {},
                                      QObject *parent = nullptr);

    void setFolderChooser(FolderChooser chooseFolder);

    const std::optional<QString> &selectedFolder() const { return m_selectedFolder; }
    const QStringList &availableFolders() const { return m_availableFolders; }
    const QStringList &discoveredSubfolders() const { return m_discoveredSubfolders; }
    const SubfolderOption &selectedSubfolderOption() const { return m_subfolderOption; }
    OrganizationStrategy strategy() const { return m_strategy; }
    bool isAnalyzing() const { return m_isAnalyzing; }
    bool isApplying() const { return m_isApplying; }
    const QList<OrganizationCategoryGroup> &categoryGroups() const { return m_groups; }
    const std::optional<QString> &selectedCategoryFilter() const { return m_filter; }
    const std::optional<PlanExecutionSummary> &executionSummary() const { return m_summary; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    const QSet<int> &collapsedGroupIndices() const { return m_collapsed; }
    // What the screen says when no file browser could show the target; empty when nothing.
    const QString &revealFailure() const { return m_revealFailure; }

    // The folder an analysis examines and under which the categories go: the sub-folder of a
    // specific scope, else the chosen folder; absent while none is chosen.
    std::optional<QString> activeTargetFolder() const;
    bool includesSubfolders() const { return m_subfolderOption.kind() == SubfolderOption::Kind::deepScan; }

    bool canAnalyze() const { return activeTargetFolder() && !m_isAnalyzing && !m_isApplying; }
    // Folder, scope and strategy, Browse: open except while the moves are applied.
    bool canChangeChoice() const { return !m_isApplying; }
    // Names, toggles, bulk selection and Discard.
    bool canEditProposal() const { return !m_isApplying; }
    bool canApply() const { return selectedItemsCount() > 0 && !m_isApplying; }

    // Over every group, whatever the filter shows.
    int totalMovesCount() const;
    qint64 totalSelectedSize() const;
    int selectedItemsCount() const;
    // The positions of the groups whose cards show: all without a filter, else those named
    // exactly as the filter.
    QList<int> filteredCategoryGroupIndices() const;
    bool isCollapsed(int groupIndex) const { return m_collapsed.contains(groupIndex); }
    // On exactly when no move of the group is off.
    bool isGroupSelected(int groupIndex) const;

    QString proposalTitle() const;
    QString selectedSizeText() const;
    QString expandButtonText() const;
    QString applyButtonText() const;
    // The Scope picker's row for a discovered sub-folder, relative to the chosen folder.
    QString subfolderLabel(const QString &subfolder) const;

    // Names are compared as texts that read the same: letter case counts, the Unicode
    // spelling of an accent does not.
    static bool isSameCategoryName(const QString &first, const QString &second);
    // The managed folder to start with: the first that is the Downloads folder of the home
    // (named "Downloads", or the desktop's download folder), else the first one.
    static std::optional<QString> defaultFolder(const QStringList &folders, const HomeLayout &layout);
    static QString emptyResultMessage(const SubfolderOption &scope, const QString &target);
    static QString summaryText(const PlanExecutionSummary &summary);
    // "N items • size" of a card: every move counted, the selected ones sized.
    static QString groupCountText(const OrganizationCategoryGroup &group);
    // A move found below the analysed folder's top level says where it was found.
    static bool showsFromNote(const ProposedMove &move);

    // The screen appeared: reads the managed folders, chooses the default folder when none
    // is chosen, and analyses it unless a proposal is there.
    void start();
    void setSelectedFolder(const QString &folder);
    void setSubfolderOption(const SubfolderOption &option);
    void setStrategy(OrganizationStrategy strategy);
    void analyzeActiveFolder();
    // Browse: the chosen folder (links resolved) is kept as a managed folder where it can
    // be, added to the folders, chosen and analysed.
    void pickCustomFolder();
    void revealTargetFolder();
    // The error banner's retry: the whole chosen folder with its sub-folders.
    void retryWithDeepScan();

    // Carries out the selected moves under one journal run, allowed to touch the chosen
    // folder and the target.
    void applyOrganization();
    void discardProposal();
    // Gives the group a new name (as typed); the engine retargets its moves. Ignored while
    // no folder is chosen.
    void renameGroup(int groupIndex, const QString &name);
    void setMoveSelected(int groupIndex, int moveIndex, bool selected);
    void setGroupSelected(int groupIndex, bool selected);
    void selectOnlyCategory(const QString &name);
    void selectAllItems();
    void deselectAllItems();
    void setCategoryFilter(const std::optional<QString> &name);
    void toggleCollapsed(int groupIndex);
    // Expands every card when one is collapsed, else collapses them all.
    void toggleAllCategories();

Q_SIGNALS:
    void availableFoldersChanged();
    void selectedFolderChanged();
    void discoveredSubfoldersChanged();
    void subfolderOptionChanged();
    void strategyChanged();
    void analyzingChanged(bool analyzing);
    void applyingChanged(bool applying);
    // A new list: analysed, discarded or applied.
    void groupsReplaced();
    // Names or selection changed in place; -1 for every group.
    void groupsChanged(int groupIndex);
    void filterChanged();
    void collapsedChanged();
    void errorMessageChanged();
    void executionSummaryChanged();
    void revealFailureChanged();

private:
    struct PendingRename
    {
        QUuid groupId;
        QString name;
        QString destRoot;
    };

    // The folder becomes the chosen one: the whole of it is the scope, its sub-folders are
    // listed, and it is analysed. One analysis, whoever chose it.
    void organizeFolder(const QString &folder);
    // Lists the folder's sub-folders; then runs afterwards, unless another folder was chosen
    // in the meantime.
    void loadSubfolders(const QString &folder, std::function<void()> afterwards = {});
    void assignSubfolderOption(const SubfolderOption &option);
    void finishAnalysis(int token, int proposalEpoch, const SubfolderOption &scope, const QString &target,
                        const std::optional<QList<OrganizationCategoryGroup>> &groups, const QString &failure);
    void startNextRename();
    void takeOverRename(const QUuid &groupId, const QList<OrganizationCategoryGroup> &renamed);
    // Every move of each group takes the group's answer.
    void changeSelection(const std::function<bool(const OrganizationCategoryGroup &)> &selectedIn);
    void replaceGroups(QList<OrganizationCategoryGroup> groups);
    void setAnalyzing(bool analyzing);
    void setApplying(bool applying);
    void setErrorMessage(std::optional<QString> message);
    void setSummary(std::optional<PlanExecutionSummary> summary);

    std::function<QStringList()> m_managedFolders;
    std::function<void(const QString &)> m_addManagedFolder;
    std::function<QList<QString>(const QString &, int)> m_discoverSubfolders;
    std::function<QList<OrganizationCategoryGroup>(const QString &, bool, OrganizationStrategy)> m_analyzeFolder;
    std::function<QList<OrganizationCategoryGroup>(qsizetype, const QString &, const QList<OrganizationCategoryGroup> &,
                                                   const QString &)>
        m_updateCategory;
    std::function<PlanExecutionSummary(const QList<OrganizationCategoryGroup> &, UndoJournal &, const QStringList &)>
        m_applyMoves;
    UndoJournal &m_journal;
    FileRevealer m_revealer;
    FolderChooser m_chooseFolder;

    std::optional<QString> m_selectedFolder;
    QStringList m_availableFolders;
    QStringList m_discoveredSubfolders;
    SubfolderOption m_subfolderOption = SubfolderOption::deepScan();
    OrganizationStrategy m_strategy = OrganizationStrategy::byCategory;
    bool m_isAnalyzing = false;
    QList<OrganizationCategoryGroup> m_groups;
    std::optional<QString> m_filter;
    std::optional<PlanExecutionSummary> m_summary;
    std::optional<QString> m_errorMessage;
    QSet<int> m_collapsed;
    bool m_isApplying = false;
    QString m_revealFailure;

    // The newest analysis started; only its answer counts.
    int m_latestAnalysis = 0;
    // Moves on whenever the proposal is replaced, discarded or applied, so that an analysis
    // started before that brings nothing back.
    int m_proposalEpoch = 0;
    // Renames run one at a time, in the order asked, each on the proposal as it stands when
    // it starts; a group asked for twice keeps only its latest name.
    QList<PendingRename> m_pendingRenames;
    bool m_isRenaming = false;
    // Apply was pressed while renames were on their way: it runs once they have answered.
    bool m_applyAfterRenames = false;
};

} // namespace halvane
