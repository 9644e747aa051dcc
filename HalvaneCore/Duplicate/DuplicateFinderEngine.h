#pragma once

#include <functional>
#include <mutex>
#include <stop_token>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Duplicate/DuplicateKeepStrategy.h"

namespace halvane {

class Clock;
class HomeLayout;

// Finds files with identical content under the folders it is given, narrowing by size, then
// by two 16384-byte samples, then by the whole content, and preselects every copy but one
// by the keep strategy. Reads only; never changes anything on disk.
//
// One file counts once: a file reached again (overlapping folders, the same folder twice)
// or under another name (a hard link) is identified by device and inode and left out after
// its first sighting, so a group never offers a file as a copy of itself.
//
// Searches are serialized (a second caller waits). Fingerprints are computed on a bounded
// pool of threads; the result does not depend on the number of threads.
class DuplicateFinderEngine final
{
public:
    enum class Step {
        walk,        // before each walked entry
        partialHash, // before each partial fingerprint
        fullHash,    // before each full fingerprint
    };
    // Called just before each cancellation check, with the path at hand; tests cancel a
    // search at a chosen point with it. Hashing steps call it from pool threads.
    using StepHook = std::function<void(Step step, const QString &path)>;

    // maxThreads 0: as many as the machine has cores.
    explicit DuplicateFinderEngine(Clock &clock, StepHook beforeEachStep = {}, int maxThreads = 0);
    DuplicateFinderEngine(const DuplicateFinderEngine &) = delete;
    DuplicateFinderEngine &operator=(const DuplicateFinderEngine &) = delete;

    static DuplicateFinderEngine &shared();

    // Folders the walk never enters (exact names).
    static const QSet<QString> &blackHoleDirectoryNames();
    // A given folder that is never searched: user caches and developer data, in the
    // designed layout and in the layout's XDG cache and state folders (which are also left
    // out wherever a walk meets them).
    static bool isExcludedFolder(const QString &path, const HomeLayout &layout);

    // The groups, largest selectedWastedBytes first (stable; among equals, in the order the
    // walk first reached them). Never fails: unreadable folders and files are left out. A
    // search cancelled through stopToken returns no groups.
    QList<DuplicateGroup> findDuplicates(const QStringList &folders, DuplicateKeepStrategy strategy,
                                         std::stop_token stopToken = {});

    // The keep rule: the copy kept is the earliest created (keepOldest) or the one whose
    // path has the fewest characters as the user sees them (keepShortestPath); on a tie the
    // copy found first. Every other copy is selected, except that a manual one stays
    // unselected. Fewer than two items are left as they are.
    static void applyStrategy(DuplicateKeepStrategy strategy, QList<FileItem> &items);

private:
    std::mutex m_mutex;
    Clock &m_clock;
    StepHook m_beforeEachStep;
    int m_maxThreads;
};

} // namespace halvane
