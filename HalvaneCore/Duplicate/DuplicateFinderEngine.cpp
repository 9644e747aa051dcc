#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include <QScopeGuard>
#include <QTextBoundaryFinder>

#include "HalvaneCore/Duplicate/CandidatePaths.h"
#include "HalvaneCore/Duplicate/ContentComparison.h"
#include "HalvaneCore/Duplicate/DuplicateCandidate.h"
#include "HalvaneCore/Duplicate/PartQueue.h"
#include "HalvaneCore/Duplicate/SampleGroups.h"
#include "HalvaneCore/Duplicate/SampleStage.h"
#include "HalvaneCore/Duplicate/Sha256.h"
#include "HalvaneCore/FileAccess/CloudFolderDetector.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/FreedMemory.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Platform/PageBuffer.h"
#include "HalvaneCore/Platform/Processors.h"
#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Scanner/FirstMeetings.h"
#include "HalvaneCore/Scanner/StorageScanner.h"

namespace halvane {

namespace {

bool isNeverEntered(const QString &name)
{
    return DuplicateFinderEngine::blackHoleDirectoryNames().contains(name)
        || name.endsWith(QLatin1String(".photoslibrary"));
}

// The XDG cache and state folders: what programs rebuild or keep for themselves.
bool isInLinuxCacheOrState(const QString &path, const HomeLayout &layout)
{
    const auto inside = [&path](const QString &folder) {
        return path == folder || (path.startsWith(folder) && path.size() > folder.size() && path.at(folder.size()) == u'/');
    };
    return inside(layout.cacheHome()) || inside(layout.stateHome());
}

qsizetype visibleCharacterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

// The sets of equal content among the candidates that agree on size and samples: each
// group read whole, part by part on a few threads; the parts a group splits into are read
// side by side too. The sets come in no particular order.
std::vector<ContentComparison::Set> compareContents(const std::deque<DuplicateCandidate> &candidates, int threads,
                                                    const std::stop_token &stopToken,
                                                    const ContentComparison::Hook &beforeFirstOpen)
{
    const SampleGroups sampleGroups(candidates);
    PartQueue queue(sampleGroups.count(), [&](std::size_t group) {
        ContentComparison::Part part;
        part.size = sampleGroups.size(group);
        for (const std::size_t member : sampleGroups.members(group))
            part.members.push_back({member, candidates[member].seenFile()});
        return part;
    });
    std::mutex setsMutex;
    std::vector<ContentComparison::Set> sets;
    const auto read = [&] {
        ContentComparison::Part part;
        PageBuffer scratch;
        while (queue.take(part)) {
            ContentComparison::readPart(
                std::move(part), stopToken, scratch, beforeFirstOpen,
                [&](ContentComparison::Part &&other) { queue.add(std::move(other)); },
                [&](ContentComparison::Set &&set) {
                    const std::lock_guard setsGuard(setsMutex);
                    sets.push_back(std::move(set));
                });
            queue.doneWithOne();
        }
    };
    std::vector<std::jthread> readers;
    for (int index = 1; index < threads; ++index)
        readers.emplace_back(read);
    read();
    readers.clear(); // joins
    return sets;
}

// The candidates the sets name, set after set, each set's in its order; the others are let
// go first. The groups are built taking them from the front, so that the groups take the
// memory the candidates held as they grow.
std::deque<DuplicateCandidate> takeSetMembers(std::deque<DuplicateCandidate> &candidates,
                                              const std::vector<ContentComparison::Set> &sets)
{
    std::deque<DuplicateCandidate> members;
    for (const ContentComparison::Set &set : sets) {
        for (const std::size_t candidate : set.candidates)
            members.push_back(candidates[candidate]);
    }
    std::deque<DuplicateCandidate>().swap(candidates);
    return members;
}

} // namespace

void DuplicateFinderEngine::applyStrategy(DuplicateKeepStrategy strategy, QList<FileItem> &items)
{
    if (items.size() < 2)
        return;
    qsizetype kept = 0;
    if (strategy == DuplicateKeepStrategy::keepOldest) {
        for (qsizetype index = 1; index < items.size(); ++index) {
            if (items[index].createdDate() < items[kept].createdDate())
                kept = index;
        }
    } else {
        qsizetype shortest = visibleCharacterCount(items[0].url());
        for (qsizetype index = 1; index < items.size(); ++index) {
            const qsizetype length = visibleCharacterCount(items[index].url());
            if (length < shortest) {
                shortest = length;
                kept = index;
            }
        }
    }
    for (qsizetype index = 0; index < items.size(); ++index)
        items[index].setSelected(index != kept); // a manual copy stays unselected
}

DuplicateFinderEngine::DuplicateFinderEngine(Clock &clock, StepHook beforeEachStep, int maxThreads)
    : m_clock(clock)
    , m_beforeEachStep(std::move(beforeEachStep))
    , m_maxThreads(maxThreads > 0 ? maxThreads : Processors::available())
{
}

DuplicateFinderEngine &DuplicateFinderEngine::shared()
{
    static DuplicateFinderEngine engine(Clock::system());
    return engine;
}

bool DuplicateFinderEngine::isExcludedFolder(const QString &path, const HomeLayout &layout)
{
    // Caches and developer data are rebuilt by their programs: never offered as copies.
    return path.contains(QLatin1String("Library/Caches")) || path.contains(QLatin1String("Library/Developer"))
        || isInLinuxCacheOrState(path, layout);
}

// The same ten folder names the storage scanner never enters.
const QSet<QString> &DuplicateFinderEngine::blackHoleDirectoryNames()
{
    return StorageScanner::blackHoleDirectoryNames();
}

QList<DuplicateGroup> DuplicateFinderEngine::findDuplicates(const QStringList &folders,
                                                            DuplicateKeepStrategy strategy,
                                                            std::stop_token stopToken)
{
    const std::lock_guard guard(m_mutex);
    const auto before = [this](Step step, const QString &path) {
        if (m_beforeEachStep)
            m_beforeEachStep(step, path);
    };
    const auto beforeReading = [this](Step step, const DuplicateCandidate &candidate) {
        if (m_beforeEachStep)
            m_beforeEachStep(step, CandidatePaths::text(candidate.path));
    };

    const QDateTime now = m_clock.now();
    const HomeLayout layout = HomeLayout::current();
    const PathGate gate(PathGate::canonicalizeRoots(folders));
    PathGate::FolderVerdicts gateVerdicts;
    // A deque: the sample stage works on candidates while the walk adds more.
    std::deque<DuplicateCandidate> candidates;
    CandidatePaths paths;
    FirstMeetings meetings; // overlapping folders, other names of one file
    // The first file of each size until a second one comes: only files that share a size
    // are sampled, and each as soon as that is known.
    std::unordered_map<qint64, DuplicateCandidate *> firstOfSize;
    qint64 leftOutNames = 0;
    std::optional<SampleStage> samples;
    samples.emplace(m_maxThreads, stopToken,
                    [&](const DuplicateCandidate &candidate) { beforeReading(Step::partialHash, candidate); });

    for (const QString &root : folders) {
        if (isExcludedFolder(root, layout) || !meetings.isFirstRoot(root))
            continue;
        // The designed rule looks at the given folders only; the XDG cache and state folders
        // are left out wherever the walk meets them.
        const auto isLeftOut = [&layout](const QString &path, const QString &name) {
            return isNeverEntered(name) || isInLinuxCacheOrState(path, layout);
        };
        DirectoryEnumerator enumerator(root, [&isLeftOut](const QString &path, const QString &name) {
            return isLeftOut(path, name) ? DirectoryEnumerator::FolderRule::skip : DirectoryEnumerator::FolderRule::enter;
        });
        if (!enumerator.isOpen())
            continue;
        const auto countLeftOutNames = qScopeGuard([&] { leftOutNames += enumerator.leftOutNameCount(); });
        while (const std::optional<DirectoryEnumerator::Entry> entry = enumerator.next()) {
            before(Step::walk, entry->path);
            if (stopToken.stop_requested())
                return {};
            if (!entry->factsRead)
                continue;
            // A second name or a second visit of a file already taken is not another copy.
            if (!meetings.isFirst(*entry)) {
                enumerator.skipDescendants();
                continue;
            }
            if (!gate.allowsWalkedEntry(entry->path, entry->folderCanonicalPath, entry->name, entry->isSymbolicLink,
                                        gateVerdicts))
                continue;
            if (entry->isDirectory) {
                if (isLeftOut(entry->path, entry->name))
                    enumerator.skipDescendants();
                continue;
            }
            if (entry->isPackage || entry->isSymbolicLink || !entry->isRegularFile || entry->size < 1
                || CloudFolderDetector::isDatalessCloudPlaceholder(entry->path))
                continue;
            DuplicateCandidate &candidate = candidates.emplace_back(DuplicateCandidate{paths.add(entry->path, entry->name),
                                                                     {entry->device, entry->inode, entry->size},
                                                                     entry->created.value_or(now),
                                                                     entry->modified.value_or(now),
                                                                     std::nullopt});
            auto [first, isNew] = firstOfSize.try_emplace(entry->size, &candidate);
            if (isNew)
                continue;
            if (first->second) {
                samples->add(first->second);
                first->second = nullptr;
            }
            samples->add(&candidate);
        }
    }
    samples.reset(); // waits for the last samples
    meetings = {};
    firstOfSize = {};
    FreedMemory::returnToSystem(); // what the walk's threads held
    if (leftOutNames > 0)
        std::cerr << "Duplicate search: left out " << leftOutNames
                  << " files whose names are not valid UTF-8; they cannot be named safely" << std::endl;
    if (stopToken.stop_requested())
        return {};

    std::vector<ContentComparison::Set> sets = compareContents(
        candidates, m_maxThreads, stopToken,
        [&](std::size_t candidate) { beforeReading(Step::fullHash, candidates[candidate]); });
    FreedMemory::returnToSystem(); // what the readers held
    if (stopToken.stop_requested())
        return {};

    // Among groups of equal waste, the one the walk reached first comes first.
    std::sort(sets.begin(), sets.end(), [](const ContentComparison::Set &left, const ContentComparison::Set &right) {
        return left.candidates.front() < right.candidates.front();
    });
    std::deque<DuplicateCandidate> members = takeSetMembers(candidates, sets);
    QList<DuplicateGroup> groups;
    for (const ContentComparison::Set &set : sets) {
        const qint64 size = members.front().identity.size;
        QList<FileItem> items;
        items.reserve(static_cast<qsizetype>(set.candidates.size()));
        for (std::size_t taken = 0; taken < set.candidates.size(); ++taken) {
            const DuplicateCandidate &candidate = members.front();
            const QString path = CandidatePaths::text(candidate.path);
            items.append(FileItem(Identifiers::makeRandom(), path, PathText::lastComponent(path).toString(), size,
                                  candidate.created, candidate.modified, std::nullopt, ScanCategory::duplicates,
                                  RiskLabel::review, false, false));
            members.pop_front();
        }
        applyStrategy(strategy, items);
        groups.append(DuplicateGroup(Identifiers::makeRandom(), size, Sha256::hex(set.digest), std::move(items)));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const DuplicateGroup &left, const DuplicateGroup &right) {
        return left.selectedWastedBytes() > right.selectedWastedBytes();
    });
    return groups;
}

} // namespace halvane
