#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Platform/Clock.h"

namespace halvane {

class CleaningPlan;

// Gathers the files a plan or a rule may act on: walks folders, classifies and
// risk-labels every entry it meets and makes it a candidate FileItem. Nothing is sorted,
// merged or left out for its kind: folders, packages (as one entry, not entered) and links
// are candidates like files; the dry run or rule run decides. Hidden entries and names that
// cannot be written as text are never seen. Reads only each entry's size and modification
// time; reports no failure. Safe on any thread.
class CandidateFileCollector final
{
public:
    // Entries taken from one folder's walk on the agent screen.
    static constexpr qsizetype agentScreenCap = 500;

    CandidateFileCollector() = delete;

    // The folders to walk for a plan's dry run: one per step, in step order (a folder named
    // by two steps is walked twice), each as PlanTargetFolder resolves it, which is how the
    // dry run confines the step; the managed folders, in their order, for a plan without
    // steps.
    static QStringList foldersToWalk(const CleaningPlan &plan, const QList<QString> &managedFolders);

    // Walks each folder in order, going into every sub-folder, and takes at most cap entries
    // from each (the count starts again for every folder; the walk of a folder ends at the
    // first entry past the cap). A folder that cannot be opened gives nothing. An entry's
    // size is 0 for a folder or when it cannot be read; its modification time is the time
    // of reading when it cannot be read. The classifier and risk rules see the modification
    // time as the creation date; the item's own creation date is the time it is made.
    static QList<FileItem> collect(const QStringList &folders, qsizetype cap, const Clock &clock = Clock::system());
};

} // namespace halvane
