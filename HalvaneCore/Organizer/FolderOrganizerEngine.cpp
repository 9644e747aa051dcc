/*
 * Front end of the organizer. It hands analysis to FolderAnalysis and category choice to
 * CategoryDetermination, both over this engine's preferences store and clock. It renames groups
 * while teaching the store their extensions, and carries out the selected moves through MoveRun
 * under one run id. It holds only references to the store and clock; shared() gives one
 * process-wide instance. Small disk helpers cover free-name search, a bounded folder size,
 * subfolder discovery and project-marker detection.
 */
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"

#include <algorithm>

#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Foundation/ScalarOrder.h"
#include "HalvaneCore/Organizer/CategoryDetermination.h"
#include "HalvaneCore/Organizer/CategoryPath.h"
#include "HalvaneCore/Organizer/CategoryPreferencesStore.h"
#include "HalvaneCore/Organizer/CategoryTables.h"
#include "HalvaneCore/Organizer/FolderAnalysis.h"
#include "HalvaneCore/Organizer/GeneratedFolders.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/FolderNames.h"
#include "HalvaneCore/Safety/SecurityError.h"
#include "HalvaneCore/Storage/MoveRun.h"

namespace halvane {

namespace {

bool isOccupied(const QString &path)
{
    // A dangling link takes its name as much as a file does.
    return FileSystem::exists(path) || FileSystem::isSymbolicLink(path);
}

} // namespace

FolderOrganizerEngine::FolderOrganizerEngine(CategoryPreferencesStore &preferencesStore, Clock &clock)
    : m_preferencesStore(preferencesStore)
    , m_clock(clock)
{
}

FolderOrganizerEngine &FolderOrganizerEngine::shared()
{
    // A function-local static: it is built on the first call, and C++ makes that first
    // initialization thread-safe.
    static FolderOrganizerEngine engine(CategoryPreferencesStore::shared(), Clock::system());
    return engine;
}

bool FolderOrganizerEngine::isGeneratedFolder(const QString &name)
{
    // The learned names are read afresh: a group renamed a moment ago counts at once.
    return GeneratedFolders::hasGeneratedName(name) || m_preferencesStore.learnedCategoryRoots().contains(name);
}

QList<QString> FolderOrganizerEngine::discoverSubfolders(const QString &folder, int maxDepth)
{
    QList<QString> found;
    // A depth of zero or less returns an empty list without touching the disk.
    if (maxDepth <= 0)
        return found;
    collectSubfolders(folder, maxDepth, found);
    // The recursion collects paths depth-first, so they are sorted once at the end.
    std::ranges::sort(found, [](const QString &first, const QString &second) {
        return ScalarOrder::less(first, second);
    });
    return found;
}

void FolderOrganizerEngine::collectSubfolders(const QString &folder, int depth, QList<QString> &found)
{
    for (const DirectoryEnumerator::Entry &entry : DirectoryEnumerator::listVisibleEntries(folder)) {
        // Entries with unread facts, links and packages are neither listed nor descended into.
        if (entry.name.startsWith(u'.') || !entry.factsRead || entry.isSymbolicLink || entry.isPackage
            || !entry.isDirectory)
            continue;
        found.append(entry.path);
        // The depth counts down on each level. With maxDepth 2, children and grandchildren are
        // listed; at depth 1 nothing is entered.
        if (depth != 1)
            collectSubfolders(entry.path, depth - 1, found);
    }
}

QList<OrganizationCategoryGroup> FolderOrganizerEngine::analyzeFolder(const QString &targetFolder,
                                                                      const std::optional<QString> &baseDestination,
                                                                      bool includeSubfolders,
                                                                      OrganizationStrategy strategy)
{
    // A fresh FolderAnalysis is made for each call and borrows this engine.
    return FolderAnalysis(*this).analyze(targetFolder, baseDestination, includeSubfolders, strategy);
}

QList<OrganizationCategoryGroup> FolderOrganizerEngine::updateCategory(qsizetype groupIndex, const QString &newName,
                                                                       QList<OrganizationCategoryGroup> groups,
                                                                       const QString &destRoot)
{
    // groups is taken by value, so returning it untouched leaves the caller's copy as it was.
    if (groupIndex < 0 || groupIndex >= groups.size())
        return groups;
    // "  Work " becomes "Work". A blank name is left to CategoryPath::isSafe as well.
    const QString name = newName.trimmed();
    // The name is learned and reused for every file of these extensions: a name such as
    // "../x" or "/x" would send them out of the organized folder.
    if (!CategoryPath::isSafe(name))
        return groups;

    OrganizationCategoryGroup &group = groups[groupIndex];
    const QString destination = PathText::joined(destRoot, name);
    group.setName(name);
    group.setDestinationFolder(destination);
    // moves() is const, so the moves are copied, edited, and written back with setMoves.
    QList<ProposedMove> moves = group.moves();
    QSet<QString> learned;
    for (ProposedMove &move : moves) {
        const QString fileName = PathText::lastComponent(move.originalURL()).toString();
        move.setCategoryName(name);
        // Each move's target is searched afresh inside the new destination.
        move.setTargetURL(resolveCollisionSafeTarget(fileName, destination));
        // Each save rewrites the preferences file, and the screen renames on every
        // keystroke: an extension is learned once per call, not once per file.
        const QString extension = FileSystem::splitName(move.originalURL()).extension.value_or(QString()).toLower();
        if (!extension.isEmpty() && !learned.contains(extension)) {
            learned.insert(extension);
            m_preferencesStore.rememberPreference(extension, name);
        }
    }
    group.setMoves(std::move(moves));
    return groups;
}

PlanExecutionSummary FolderOrganizerEngine::applyMoves(const QList<OrganizationCategoryGroup> &groups,
                                                       UndoJournal &journal, const QStringList &allowedRoots)
{
    // One id covers the whole batch and appears in every summary returned below.
    const QUuid runId = Identifiers::makeRandom();
    QList<MoveRun::Item> items;
    for (const OrganizationCategoryGroup &group : groups) {
        for (const ProposedMove &move : group.moves()) {
            // Whatever the proposal's target said: the destination is worked out afresh.
            if (move.isSelected())
                items.append(MoveRun::Item{move.originalURL(), group.destinationFolder(),
                                           PathText::lastComponent(move.originalURL()).toString(), move.fileSize()});
        }
    }
    if (items.isEmpty())
        return PlanExecutionSummary(runId, 0, 0, m_clock.now());

    const MoveRun::Result result = MoveRun(journal, m_clock).move(items, allowedRoots, {}, runId);
    // If anything moved, the result counts as success and the failures are not reported.
    if (!result.moved.isEmpty())
        return PlanExecutionSummary(runId, result.moved.size(), result.movedBytes, m_clock.now());
    // The search runs from the end for the last failure that is not a rejection, and rethrows the
    // exception stored with it.
    const auto lastFailure = std::ranges::find_if(result.failures.crbegin(), result.failures.crend(),
                                                  [](const MoveRun::Failure &failure) { return !failure.isRejection; });
    if (lastFailure != result.failures.crend())
        std::rethrow_exception(lastFailure->error);
    // Reached only when every failure was a rejection.
    if (!result.failures.isEmpty())
        throw SecurityError::protectedPath(QString::fromLatin1(rejectedSelectionMessage));
    // Neither moved items nor failures, as when every source had vanished.
    return PlanExecutionSummary(runId, 0, 0, m_clock.now());
}

QString FolderOrganizerEngine::resolveCollisionSafeTarget(const QString &name, const QString &folder)
{
    // Counter 0 gives the plain name. The loop has no upper bound and probes the disk once per
    // step until a name is free.
    for (qint64 counter = 0;; ++counter) {
        const QString candidate = PathText::joined(folder, MoveRun::numberedName(name, counter));
        if (!isOccupied(candidate))
            return candidate;
    }
}

QString FolderOrganizerEngine::determineCategory(const QString &location, bool isDirectory,
                                                 const QString &targetFolder, OrganizationStrategy strategy)
{
    // A fresh CategoryDetermination is made per call over the same store and clock.
    return CategoryDetermination(m_preferencesStore, m_clock)
        .determineCategory(location, isDirectory, targetFolder, strategy);
}

qint64 FolderOrganizerEngine::fastFolderSize(const QString &folder)
{
    DirectoryEnumerator walk(folder);
    // An unopenable folder counts as 0 bytes.
    if (!walk.isOpen())
        return 0;
    qint64 total = 0;
    qsizetype examined = 0;
    while (const std::optional<DirectoryEnumerator::Entry> entry = walk.next()) {
        // Directories count toward the cap as well. The 501st entry stops the walk, so a large
        // folder's size is underestimated.
        if (++examined > maximumSizedEntries)
            break;
        // Only files with readable facts add bytes; a directory contributes through the files
        // found inside it.
        if (entry->factsRead && !entry->isDirectory)
            total += entry->size;
    }
    return total;
}

const QSet<QString> &FolderOrganizerEngine::reservedTopLevelCategories()
{
    return GeneratedFolders::reservedTopLevelCategories();
}

const QSet<QString> &FolderOrganizerEngine::generatedFolderNames()
{
    return GeneratedFolders::generatedFolderNames();
}

bool FolderOrganizerEngine::isProjectOrBundleDirectory(const QString &folder)
{
    // The markers are stored in lowercase and each name is lowercased before lookup, so
    // "CMakeLists.txt" and "Podfile" match.
    static const QSet<QString> markers{QStringLiteral("package.json"), QStringLiteral(".git"),
                                       QStringLiteral("cargo.toml"),   QStringLiteral("cmakelists.txt"),
                                       QStringLiteral("podfile"),      QStringLiteral("gemfile")};
    const std::optional<QStringList> names = FolderNames::of(folder);
    // A folder whose names cannot be read is not a project.
    return names && std::ranges::any_of(*names, [](const QString &name) { return markers.contains(name.toLower()); });
}

QString FolderOrganizerEngine::defaultCategoryNameForExtension(const QString &extension, const QString &filename)
{
    return CategoryTables::defaultCategoryNameForExtension(extension, filename);
}

bool FolderOrganizerEngine::nameHasWord(const QString &name, const QStringList &words)
{
    return CategoryTables::nameHasWord(name, words);
}

QString FolderOrganizerEngine::defaultCategoryNameForFolder(const QString &folder,
                                                            const std::optional<QString> &folderURL)
{
    return CategoryTables::defaultCategoryNameForFolder(folder, folderURL);
}

} // namespace halvane
