#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"
#include "HalvaneCore/Organizer/OrganizationStrategy.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"

namespace halvane {

class FolderOrganizerEngine;

// One analysis of a folder into a proposal: which items are looked at, which are taken as
// a whole, the category of each, and which are already in place. It only reads the disk.
//
// Top level: the items directly in the folder, and those directly in its "Organized"
// folder. Subfolders: a walk of the tree (at most maximumWalkEntries entries) that looks
// inside the organizer's own top-level folders, never inside "Folders", "Projects" or a
// software project, and takes a project as one whole. Hidden items, links and names that
// are not valid UTF-8 are never proposed; a folder directly in the target that the
// organizer made is left alone.
class FolderAnalysis final
{
public:
    static constexpr qsizetype maximumWalkEntries = 2500;

    explicit FolderAnalysis(FolderOrganizerEngine &engine);

    // The groups sorted by name, each move selected; empty when nothing is to move or the
    // folder cannot be read. baseDestination: where the category folders go (absent: in
    // targetFolder itself).
    QList<OrganizationCategoryGroup> analyze(const QString &targetFolder, const std::optional<QString> &baseDestination,
                                             bool includeSubfolders, OrganizationStrategy strategy) const;

private:
    using Entry = DirectoryEnumerator::Entry;

    static QList<Entry> topLevelCandidates(const QString &targetFolder);
    static QList<Entry> walkedCandidates(const QString &targetFolder);
    std::optional<ProposedMove> evaluate(const Entry &candidate, const QString &targetFolder,
                                         const QString &targetPath, const QString &destinationRoot,
                                         OrganizationStrategy strategy) const;

    FolderOrganizerEngine &m_engine;
};

} // namespace halvane
