#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Agent/PlanExecutionSummary.h"
#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"
#include "HalvaneCore/Organizer/OrganizationStrategy.h"

namespace halvane {

class CategoryPreferencesStore;
class Clock;
class UndoJournal;

// Turns a folder into a proposal of moves (category groups of proposed moves), lets a group
// take a name of the user's own, and carries a proposal out. Used by the organizer screen
// and the auto-organizer.
//
// The engine holds no state of its own: what it learns lives in the preferences store, and
// every proposal is a value the caller holds. Calls may therefore run on any thread at the
// same time; the preferences store and the journal it calls serialize themselves.
// Analysing only reads the disk; only applyMoves moves anything, through MoveRun, so every
// move passes the path-safety gate and is journalled.
class FolderOrganizerEngine final
{
public:
    // The payload of the protected-path error when every selected item was refused.
    static constexpr const char *rejectedSelectionMessage = "Selected files were rejected by safety invariants.";
    // How many walk entries a folder-size estimate examines at most.
    static constexpr qsizetype maximumSizedEntries = 500;

    // clock: the time of a summary, and the date of an item whose dates cannot be read.
    FolderOrganizerEngine(CategoryPreferencesStore &preferencesStore, Clock &clock);
    FolderOrganizerEngine(const FolderOrganizerEngine &) = delete;
    FolderOrganizerEngine &operator=(const FolderOrganizerEngine &) = delete;

    // Over the shared category preferences and the system clock; created on first use.
    static FolderOrganizerEngine &shared();

    // Whether the organizer may have made a folder of that name itself: a generated name, a
    // by-type or by-date folder's shape, or the first piece of a learned category name.
    bool isGeneratedFolder(const QString &name);
    // The sub-folders down to maxDepth (1: direct ones only), sorted by path; hidden
    // folders, links and packages are left out and not looked into.
    QList<QString> discoverSubfolders(const QString &folder, int maxDepth);
    // See FolderAnalysis.
    QList<OrganizationCategoryGroup> analyzeFolder(const QString &targetFolder,
                                                   const std::optional<QString> &baseDestination,
                                                   bool includeSubfolders, OrganizationStrategy strategy);
    // Gives the group at groupIndex the trimmed new name: its destination becomes that name
    // below destRoot, its moves are retargeted there, and the name is learned for the
    // extensions of its items. The groups come back unchanged for an index out of range, a
    // blank name, or a name that could lead out of destRoot (an empty, "." or ".." piece).
    QList<OrganizationCategoryGroup> updateCategory(qsizetype groupIndex, const QString &newName,
                                                    QList<OrganizationCategoryGroup> groups, const QString &destRoot);
    // Moves every selected item into its group's destination folder under one run, each
    // under a free name, journalled. Partial success is success. Throws only when nothing
    // moved: the last item's error, else (items refused by the path-safety gate, sources or
    // destinations) SecurityError::protectedPath(rejectedSelectionMessage). With no
    // selected item, or only vanished ones, the summary counts 0. An empty list of allowed
    // folders admits nothing.
    PlanExecutionSummary applyMoves(const QList<OrganizationCategoryGroup> &groups, UndoJournal &journal,
                                    const QStringList &allowedRoots);
    // The first of name, "name (1).ext", "name (2).ext", … that nothing in folder occupies.
    // Only looks; creates nothing.
    QString resolveCollisionSafeTarget(const QString &name, const QString &folder);
    // See CategoryDetermination.
    QString determineCategory(const QString &location, bool isDirectory, const QString &targetFolder,
                              OrganizationStrategy strategy);
    // The bytes of the files among the first maximumSizedEntries entries of a walk of the
    // folder (hidden entries left out, packages not entered); 0 when it cannot be read.
    qint64 fastFolderSize(const QString &folder);

    // The fixed name sets, see GeneratedFolders.
    static const QSet<QString> &reservedTopLevelCategories();
    static const QSet<QString> &generatedFolderNames();
    // Whether the folder directly holds a software project's marker ("package.json", ".git",
    // "Cargo.toml", "CMakeLists.txt", "Podfile", "Gemfile"; any case).
    static bool isProjectOrBundleDirectory(const QString &folder);
    // The category tables, see CategoryTables.
    static QString defaultCategoryNameForExtension(const QString &extension, const QString &filename);
    static bool nameHasWord(const QString &name, const QStringList &words);
    static QString defaultCategoryNameForFolder(const QString &folder, const std::optional<QString> &folderURL);

private:
    void collectSubfolders(const QString &folder, int depth, QList<QString> &found);

    CategoryPreferencesStore &m_preferencesStore;
    Clock &m_clock;
};

} // namespace halvane
