/*
 * Builds an organizer proposal for one folder. It gathers candidate entries in one of two ways:
 * the top level plus the direct contents of its "Organized" folder, or a bounded walk of the whole
 * tree. evaluate turns each candidate into at most one proposed move. analyze then buckets the
 * moves by category name and returns one group per category, sorted by name. The engine reference
 * supplies the category rules, the generated-folder test, folder sizes and free target names.
 */
#include "HalvaneCore/Organizer/FolderAnalysis.h"

#include <algorithm>

#include <QHash>

#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Foundation/ScalarOrder.h"
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "HalvaneCore/Organizer/GeneratedFolders.h"
#include "HalvaneCore/Platform/FileSystem.h"

namespace halvane {

namespace {

// Strictly below folder.
bool isBelow(const QString &path, const QString &folder)
{
    // The root needs its own rule: the general test would ask for a "/" right after the folder, so
    // "/a" would need to be "//a". Here any path longer than "/" counts.
    if (folder == QLatin1String("/"))
        return path.size() > 1 && path.startsWith(u'/');
    // Example with folder "/a": "/a/b" passes; "/ab" fails because index 2 is 'b'; "/a" and "/a/"
    // fail the length test (3 > 3 is false), so only real children count.
    return path.size() > folder.size() + 1 && path.startsWith(folder) && path.at(folder.size()) == u'/';
}

} // namespace

FolderAnalysis::FolderAnalysis(FolderOrganizerEngine &engine)
    : m_engine(engine)
{
}

QList<OrganizationCategoryGroup> FolderAnalysis::analyze(const QString &targetFolder,
                                                         const std::optional<QString> &baseDestination,
                                                         bool includeSubfolders, OrganizationStrategy strategy) const
{
    // With no base destination, the category folders are made inside the target itself.
    const QString destinationRoot = baseDestination.value_or(targetFolder);
    const QList<Entry> candidates = includeSubfolders ? walkedCandidates(targetFolder) : topLevelCandidates(targetFolder);
    // Each candidate's canonicalPath() is compared against this same form of the target, so both
    // sides of every comparison are spelled the same way.
    const QString targetPath = FileSystem::canonicalPath(targetFolder);

    // Keyed by category name. QHash iteration order is arbitrary, which is why the groups are
    // sorted afterwards.
    QHash<QString, QList<ProposedMove>> proposals;
    for (const Entry &candidate : candidates) {
        if (std::optional<ProposedMove> move = evaluate(candidate, targetFolder, targetPath, destinationRoot, strategy))
            proposals[move->categoryName()].append(std::move(*move));
    }

    QList<OrganizationCategoryGroup> groups;
    groups.reserve(proposals.size());
    // Each group gets a fresh random id and the destination destinationRoot/key. For example, root
    // "/data/Downloads" and key "Documents/PDFs" give "/data/Downloads/Documents/PDFs".
    for (auto proposal = proposals.cbegin(); proposal != proposals.cend(); ++proposal)
        groups.append(OrganizationCategoryGroup(Identifiers::makeRandom(), proposal.key(),
                                                PathText::joined(destinationRoot, proposal.key()), proposal.value()));
    std::ranges::sort(groups, [](const OrganizationCategoryGroup &first, const OrganizationCategoryGroup &second) {
        return ScalarOrder::less(first.name(), second.name());
    });
    return groups;
}

QList<FolderAnalysis::Entry> FolderAnalysis::topLevelCandidates(const QString &targetFolder)
{
    QList<Entry> candidates = DirectoryEnumerator::listVisibleEntries(targetFolder);
    // The organizer's own "Organized" folder is emptied into the categories too. A link of
    // that name is not the organizer's folder: what it leads to is not looked at.
    const auto organized = std::ranges::find_if(candidates, [](const Entry &entry) {
        return entry.name == QLatin1String("Organized") && entry.factsRead && entry.isDirectory;
    });
    // Only one level of "Organized" is added, after the top-level entries. The "Organized" folder
    // itself stays a candidate, but evaluate drops it as a generated folder directly in the
    // target.
    if (organized != candidates.end())
        candidates.append(DirectoryEnumerator::listVisibleEntries(organized->path));
    return candidates;
}

QList<FolderAnalysis::Entry> FolderAnalysis::walkedCandidates(const QString &targetFolder)
{
    QList<Entry> candidates;
    DirectoryEnumerator walk(targetFolder);
    // An unreadable target gives no candidates, so analyze returns no groups.
    if (!walk.isOpen())
        return candidates;
    qsizetype count = 0;
    while (std::optional<Entry> entry = walk.next()) {
        // The count includes hidden and skipped entries, so the cap limits entries examined, not
        // candidates. The 2501st entry ends the walk.
        if (++count > maximumWalkEntries)
            break;
        if (entry->name.startsWith(u'.'))
            continue;
        // An entry whose facts are unknown is kept before the link and directory tests, which need
        // those facts; evaluate then treats it as a file.
        if (!entry->factsRead) {
            candidates.append(std::move(*entry));
            continue;
        }
        if (entry->isSymbolicLink)
            continue;
        if (entry->isDirectory) {
            // The organizer's own top-level folders are looked into like any other folder;
            // what it filed under "Folders" or "Projects" stays as it is.
            if (GeneratedFolders::reservedTopLevelCategories().contains(entry->name))
                continue;
            // "Folders" and "Projects" are neither proposed nor entered, wherever they sit in the
            // tree.
            if (entry->name == QLatin1String("Folders") || entry->name == QLatin1String("Projects")) {
                walk.skipDescendants();
            } else if (FolderOrganizerEngine::isProjectOrBundleDirectory(entry->path)) {
                walk.skipDescendants();
                candidates.append(std::move(*entry));
            }
            // Any other directory is only walked into, never proposed itself.
            continue;
        }
        candidates.append(std::move(*entry));
    }
    return candidates;
}

std::optional<ProposedMove> FolderAnalysis::evaluate(const Entry &candidate, const QString &targetFolder,
                                                     const QString &targetPath, const QString &destinationRoot,
                                                     OrganizationStrategy strategy) const
{
    const QString &name = candidate.name;
    if (name.startsWith(u'.'))
        return std::nullopt;
    // Facts that cannot be read make a file of unknown size.
    const bool isDirectory = candidate.factsRead && candidate.isDirectory;
    // Links are dropped here as well, because top-level candidates have not been filtered for
    // them.
    if (candidate.factsRead && candidate.isSymbolicLink)
        return std::nullopt;

    const QString itemPath = candidate.canonicalPath();
    const bool isDirectlyInTarget = PathText::parentFolder(itemPath) == targetPath;
    // Only a generated-looking folder directly in the target is kept in place. "Organized/PDFs"
    // from the top-level source is not directly in the target, so it is proposed.
    if (isDirectory && isDirectlyInTarget && m_engine.isGeneratedFolder(name))
        return std::nullopt;

    const QString category = m_engine.determineCategory(candidate.path, isDirectory, targetFolder, strategy);
    // A directory's size is the bounded fastFolderSize estimate. An entry with unread facts counts
    // as 0 bytes.
    const qint64 size = isDirectory ? m_engine.fastFolderSize(candidate.path)
                                    : (candidate.factsRead ? candidate.size : 0);
    const QString destinationFolder = PathText::joined(destinationRoot, category);
    const QString destinationPath = FileSystem::canonicalPath(destinationFolder);
    // An item already at or below its category folder is in place. Example: with target "/d" and
    // category "Documents", "/d/Documents/a.pdf" gives no move.
    if (itemPath == destinationPath || isBelow(itemPath, destinationPath))
        return std::nullopt;

    // Example: target "/d" and item "/d/sub/a.txt" give "sub/a.txt". With "/" as the target, only
    // the leading slash is cut. Any other item falls back to its bare name.
    const QString relativePath = isBelow(itemPath, targetPath)
                                     ? itemPath.mid(targetPath == QLatin1String("/") ? 1 : targetPath.size() + 1)
                                     : name;
    // Every proposal starts selected. The free target name is looked up now, but applyMoves works
    // out the destination again.
    return ProposedMove(Identifiers::makeRandom(), candidate.path,
                        m_engine.resolveCollisionSafeTarget(name, destinationFolder), category, size, true,
                        isDirectory, relativePath);
}

} // namespace halvane
