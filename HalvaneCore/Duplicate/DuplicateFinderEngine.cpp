#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"

#include <algorithm>
#include <iostream>
#include <atomic>
#include <optional>
#include <thread>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QTextBoundaryFinder>

#include "HalvaneCore/Duplicate/HashUtility.h"
#include "HalvaneCore/Foundation/FileIdentity.h"
#include "HalvaneCore/FileAccess/CloudFolderDetector.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Scanner/StorageScanner.h"

namespace halvane {

namespace {

struct Candidate
{
    QString path;
    HashUtility::SeenFile file;
    QDateTime created;
    QDateTime modified;
};

// Locations that share a size, a sample fingerprint or a content fingerprint, in the order
// they were added; the groups themselves in the order they were first met.
struct Bucket
{
    qint64 size = 0;
    QString hash;
    std::vector<std::size_t> members; // indices into the candidates
};

class Buckets final
{
public:
    void add(const QString &key, qint64 size, const QString &hash, std::size_t member)
    {
        const auto found = m_index.constFind(key);
        if (found != m_index.constEnd()) {
            m_buckets[*found].members.push_back(member);
            return;
        }
        m_index.insert(key, m_buckets.size());
        m_buckets.push_back(Bucket{size, hash, {member}});
    }

    // The buckets of two or more, in first-met order.
    std::vector<Bucket> shared() &&
    {
        std::vector<Bucket> kept;
        for (Bucket &bucket : m_buckets) {
            if (bucket.members.size() >= 2)
                kept.push_back(std::move(bucket));
        }
        return kept;
    }

private:
    QHash<QString, std::size_t> m_index;
    std::vector<Bucket> m_buckets;
};

bool isNeverEntered(const QString &name)
{
    return DuplicateFinderEngine::blackHoleDirectoryNames().contains(name)
        || name.endsWith(QLatin1String(".photoslibrary"));
}

qsizetype visibleCharacterCount(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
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

namespace {

// Computes fingerprint(job) for every job on up to maxThreads threads, each result in its
// job's slot. Each job first passes the hook and the cancellation check; false when the
// search was cancelled.
template<typename Fingerprint>
bool fingerprintAll(std::size_t jobCount, int maxThreads, const std::stop_token &stopToken,
                    const std::function<void(std::size_t)> &beforeEach, Fingerprint fingerprint,
                    std::vector<std::optional<QString>> &results)
{
    results.assign(jobCount, std::nullopt);
    std::atomic<std::size_t> nextJob{0};
    std::atomic<bool> cancelled{false};
    const auto work = [&] {
        while (!cancelled.load(std::memory_order_relaxed)) {
            const std::size_t job = nextJob.fetch_add(1, std::memory_order_relaxed);
            if (job >= jobCount)
                return;
            beforeEach(job);
            if (stopToken.stop_requested()) {
                cancelled = true;
                return;
            }
            results[job] = fingerprint(job);
        }
    };
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(std::max(1, maxThreads)), jobCount);
    {
        std::vector<std::jthread> helpers;
        for (std::size_t index = 1; index < threads; ++index)
            helpers.emplace_back(work);
        work();
    } // joins
    return !cancelled && !stopToken.stop_requested();
}

} // namespace

DuplicateFinderEngine::DuplicateFinderEngine(Clock &clock, StepHook beforeEachStep, int maxThreads)
    : m_clock(clock)
    , m_beforeEachStep(std::move(beforeEachStep))
    , m_maxThreads(maxThreads > 0 ? maxThreads : std::max(1, static_cast<int>(std::thread::hardware_concurrency())))
{
}

DuplicateFinderEngine &DuplicateFinderEngine::shared()
{
    static DuplicateFinderEngine engine(Clock::system());
    return engine;
}

namespace {

// The XDG cache and state folders: what programs rebuild or keep for themselves.
bool isInLinuxCacheOrState(const QString &path, const HomeLayout &layout)
{
    const auto inside = [&path](const QString &folder) {
        return path == folder || (path.startsWith(folder) && path.size() > folder.size() && path.at(folder.size()) == u'/');
    };
    return inside(layout.cacheHome()) || inside(layout.stateHome());
}

} // namespace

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

    const QDateTime now = m_clock.now();
    const HomeLayout layout = HomeLayout::current();
    const PathGate gate(PathGate::canonicalizeRoots(folders));
    qint64 leftOutNames = 0;
    std::vector<Candidate> candidates;
    std::unordered_set<FileIdentity, FileIdentityHash> seen;
    Buckets sizeBuckets;

    for (const QString &root : folders) {
        if (isExcludedFolder(root, layout) || !FileSystem::exists(root))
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
            if (!gate.allowsWalkedEntry(entry->path, entry->canonicalPath, entry->isSymbolicLink) || !entry->factsRead)
                continue;
            if (entry->isDirectory) {
                if (isLeftOut(entry->path, entry->name))
                    enumerator.skipDescendants();
                continue;
            }
            if (entry->isPackage || entry->isSymbolicLink || !entry->isRegularFile || entry->size < 1
                || CloudFolderDetector::isDatalessCloudPlaceholder(entry->path))
                continue;
            // A second name or a second visit of a file already taken is not another copy.
            if (!seen.insert(FileIdentity{entry->device, entry->inode}).second)
                continue;
            sizeBuckets.add(QString::number(entry->size), entry->size, {}, candidates.size());
            candidates.push_back(Candidate{entry->path,
                                           {QFile::encodeName(entry->path), entry->device, entry->inode, entry->size},
                                           entry->created.value_or(now),
                                           entry->modified.value_or(now)});
        }
    }

    if (leftOutNames > 0)
        std::cerr << "Duplicate search: left out " << leftOutNames
                  << " files whose names are not valid UTF-8; they cannot be named safely" << std::endl;

    // Partial stage: two samples of each file that shares its size with another.
    const std::vector<Bucket> sameSize = std::move(sizeBuckets).shared();
    std::vector<std::pair<std::size_t, qint64>> partialJobs; // candidate, size
    for (const Bucket &bucket : sameSize) {
        for (const std::size_t member : bucket.members)
            partialJobs.emplace_back(member, bucket.size);
    }
    std::vector<std::optional<QString>> partialHashes;
    const bool partialDone = fingerprintAll(
        partialJobs.size(), m_maxThreads, stopToken,
        [&](std::size_t job) { before(Step::partialHash, candidates[partialJobs[job].first].path); },
        [&](std::size_t job) {
            return HashUtility::computePartialHash(candidates[partialJobs[job].first].file);
        },
        partialHashes);
    if (!partialDone)
        return {};
    Buckets sampleBuckets;
    for (std::size_t job = 0; job < partialJobs.size(); ++job) {
        if (!partialHashes[job])
            continue;
        const auto [member, size] = partialJobs[job];
        sampleBuckets.add(QString::number(size) + QLatin1Char('_') + *partialHashes[job], size, {}, member);
    }

    // Full stage: the whole content of files whose size and samples agree.
    const std::vector<Bucket> sameSamples = std::move(sampleBuckets).shared();
    std::vector<std::pair<std::size_t, qint64>> fullJobs;
    for (const Bucket &bucket : sameSamples) {
        for (const std::size_t member : bucket.members)
            fullJobs.emplace_back(member, bucket.size);
    }
    std::vector<std::optional<QString>> fullHashes;
    const bool fullDone = fingerprintAll(
        fullJobs.size(), m_maxThreads, stopToken,
        [&](std::size_t job) { before(Step::fullHash, candidates[fullJobs[job].first].path); },
        [&](std::size_t job) { return HashUtility::computeFullHash(candidates[fullJobs[job].first].file, stopToken); },
        fullHashes);
    if (!fullDone)
        return {};
    Buckets contentBuckets;
    for (std::size_t job = 0; job < fullJobs.size(); ++job) {
        if (fullHashes[job])
            contentBuckets.add(*fullHashes[job], fullJobs[job].second, *fullHashes[job], fullJobs[job].first);
    }

    QList<DuplicateGroup> groups;
    for (const Bucket &bucket : std::move(contentBuckets).shared()) {
        QList<FileItem> items;
        items.reserve(static_cast<qsizetype>(bucket.members.size()));
        for (const std::size_t member : bucket.members) {
            const Candidate &candidate = candidates[member];
            items.append(FileItem(Identifiers::makeRandom(), candidate.path,
                                  PathText::lastComponent(candidate.path).toString(), bucket.size, candidate.created,
                                  candidate.modified, std::nullopt, ScanCategory::duplicates, RiskLabel::review, false,
                                  false));
        }
        applyStrategy(strategy, items);
        groups.append(DuplicateGroup(Identifiers::makeRandom(), bucket.size, bucket.hash, std::move(items)));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const DuplicateGroup &left, const DuplicateGroup &right) {
        return left.selectedWastedBytes() > right.selectedWastedBytes();
    });
    return groups;
}

} // namespace halvane
