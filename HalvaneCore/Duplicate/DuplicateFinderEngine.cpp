#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"

#include <algorithm>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QFile>
#include <QScopeGuard>
#include <QTextBoundaryFinder>

#include "HalvaneCore/Duplicate/ContentComparison.h"
#include "HalvaneCore/Duplicate/HashUtility.h"
#include "HalvaneCore/Duplicate/Sha256.h"
#include "HalvaneCore/FileAccess/CloudFolderDetector.h"
#include "HalvaneCore/Foundation/FileIdentity.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Platform/Processors.h"
#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Scanner/StorageScanner.h"

namespace halvane {

namespace {

// The names of the files the walk takes, encoded for the file system, each folder's path
// once. What it hands out stays where it is while more is added (other threads read it).
class CandidatePaths final
{
public:
    struct Path
    {
        const QByteArray *folder = nullptr;
        const char *name = nullptr;
        std::size_t nameLength = 0;
    };

    // entryPath is folderPath, a slash and name.
    Path add(const QString &entryPath, const QString &name)
    {
        const QStringView folder = QStringView(entryPath).first(entryPath.size() - name.size() - 1);
        if (m_folders.empty() || folder != m_lastFolder) {
            m_lastFolder = folder.toString();
            m_folders.push_back(QFile::encodeName(m_lastFolder));
        }
        const QByteArray encoded = QFile::encodeName(name);
        const auto length = static_cast<std::size_t>(encoded.size());
        if (m_blocks.empty() || m_blockUsed + length > blockSize) {
            m_blocks.push_back(std::make_unique<char[]>(std::max(blockSize, length)));
            m_blockUsed = 0;
        }
        char *stored = m_blocks.back().get() + m_blockUsed;
        std::memcpy(stored, encoded.constData(), length);
        m_blockUsed += length;
        return Path{&m_folders.back(), stored, length};
    }

    static QByteArray encoded(const Path &path)
    {
        QByteArray whole;
        whole.reserve(path.folder->size() + 1 + static_cast<qsizetype>(path.nameLength));
        whole.append(*path.folder).append('/').append(path.name, static_cast<qsizetype>(path.nameLength));
        return whole;
    }
    static QString text(const Path &path) { return QFile::decodeName(encoded(path)); }

private:
    static constexpr std::size_t blockSize = 64 * 1024;

    std::deque<QByteArray> m_folders;
    QString m_lastFolder;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_blockUsed = 0;
};

struct Candidate
{
    CandidatePaths::Path path;
    ReadOnlyFile::Identity identity;
    QDateTime created;
    QDateTime modified;
    std::optional<quint64> sample; // set by the sample stage

    HashUtility::SeenFile seenFile() const { return {CandidatePaths::encoded(path), identity}; }
};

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

// Takes the two samples of each candidate handed to it on a few threads, while the walk
// that hands them over goes on.
class SampleStage final
{
public:
    using Hook = std::function<void(const Candidate &candidate)>;

    SampleStage(int threads, std::stop_token stop, Hook beforeEach)
        : m_stop(std::move(stop))
        , m_beforeEach(std::move(beforeEach))
    {
        for (int index = 0; index < threads; ++index)
            m_workers.emplace_back([this] { work(); });
    }

    ~SampleStage() { finish(); }

    // The candidate stays where it is while the walk adds others. Candidates are handed
    // over a few at a time: waking a thread for each would cost the walk more than a sample.
    void add(Candidate *candidate)
    {
        m_pending.push_back(candidate);
        if (m_pending.size() >= batchSize)
            handOverPending();
    }

    // Waits until every candidate handed over has its sample (or failed).
    void finish()
    {
        handOverPending();
        {
            const std::lock_guard guard(m_mutex);
            m_closed = true;
        }
        m_available.notify_all();
        m_workers.clear(); // joins
    }

private:
    static constexpr std::size_t batchSize = 32;

    void handOverPending()
    {
        if (m_pending.empty())
            return;
        {
            const std::lock_guard guard(m_mutex);
            m_queue.push_back(std::move(m_pending));
        }
        m_pending = {};
        m_available.notify_one();
    }

    void work()
    {
        while (true) {
            std::vector<Candidate *> batch;
            {
                std::unique_lock lock(m_mutex);
                m_available.wait(lock, [this] { return m_closed || !m_queue.empty(); });
                if (m_queue.empty())
                    return;
                batch = std::move(m_queue.front());
                m_queue.pop_front();
            }
            for (Candidate *candidate : batch) {
                if (m_beforeEach)
                    m_beforeEach(*candidate);
                if (m_stop.stop_requested())
                    continue; // drains the queue without reading
                candidate->sample = HashUtility::sampleKey(candidate->seenFile());
            }
        }
    }

    std::stop_token m_stop;
    Hook m_beforeEach;
    std::vector<Candidate *> m_pending; // the walk's, not yet handed over
    std::mutex m_mutex;
    std::condition_variable m_available;
    std::deque<std::vector<Candidate *>> m_queue;
    bool m_closed = false;
    std::vector<std::jthread> m_workers; // last: joined before the rest goes
};

// Parts of groups waiting to be read, taken by a few threads; a part read may add the
// parts it splits into. Done when nothing waits and nobody reads.
class PartQueue final
{
public:
    explicit PartQueue(std::deque<ContentComparison::Part> parts)
        : m_parts(std::move(parts))
    {
    }

    void add(ContentComparison::Part &&part)
    {
        {
            const std::lock_guard guard(m_mutex);
            m_parts.push_back(std::move(part));
        }
        m_changed.notify_one();
    }

    // False when all is done.
    bool take(ContentComparison::Part &part)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_parts.empty() || m_reading == 0; });
        if (m_parts.empty())
            return false;
        part = std::move(m_parts.front());
        m_parts.pop_front();
        ++m_reading;
        return true;
    }

    void doneWithOne()
    {
        {
            const std::lock_guard guard(m_mutex);
            --m_reading;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<ContentComparison::Part> m_parts;
    int m_reading = 0;
};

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
    const auto beforeReading = [this](Step step, const Candidate &candidate) {
        if (m_beforeEachStep)
            m_beforeEachStep(step, CandidatePaths::text(candidate.path));
    };

    const QDateTime now = m_clock.now();
    const HomeLayout layout = HomeLayout::current();
    const PathGate gate(PathGate::canonicalizeRoots(folders));
    PathGate::FolderVerdicts gateVerdicts;
    // A deque: the sample stage works on candidates while the walk adds more.
    std::deque<Candidate> candidates;
    CandidatePaths paths;
    std::unordered_set<FileIdentity, FileIdentityHash> seen;
    // The first file of each size until a second one comes: only files that share a size
    // are sampled, and each as soon as that is known.
    std::unordered_map<qint64, Candidate *> firstOfSize;
    qint64 leftOutNames = 0;
    std::optional<SampleStage> samples;
    samples.emplace(m_maxThreads, stopToken,
                    [&](const Candidate &candidate) { beforeReading(Step::partialHash, candidate); });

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
            if (!gate.allowsWalkedEntry(entry->path, entry->folderCanonicalPath, entry->name, entry->isSymbolicLink,
                                        gateVerdicts)
                || !entry->factsRead)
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
            Candidate &candidate = candidates.emplace_back(Candidate{paths.add(entry->path, entry->name),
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
    if (leftOutNames > 0)
        std::cerr << "Duplicate search: left out " << leftOutNames
                  << " files whose names are not valid UTF-8; they cannot be named safely" << std::endl;
    if (stopToken.stop_requested())
        return {};

    // Files that agree on size and both samples, in the order the walk met them.
    struct SampleGroup
    {
        qint64 size;
        std::vector<std::size_t> members;
    };
    std::vector<SampleGroup> sampleGroups;
    std::map<std::pair<qint64, quint64>, std::size_t> groupOf;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const Candidate &candidate = candidates[index];
        if (!candidate.sample)
            continue;
        const qint64 size = candidate.identity.size;
        const auto [found, isNew] = groupOf.try_emplace({size, *candidate.sample}, sampleGroups.size());
        if (isNew)
            sampleGroups.push_back(SampleGroup{size, {}});
        sampleGroups[found->second].members.push_back(index);
    }
    std::erase_if(sampleGroups, [](const SampleGroup &group) { return group.members.size() < 2; });
    groupOf.clear();
    firstOfSize.clear();

    // Their whole content, part by part on a few threads: the parts a group splits into are
    // read side by side too.
    std::deque<ContentComparison::Part> firstParts;
    for (const SampleGroup &group : sampleGroups) {
        ContentComparison::Part part;
        part.size = group.size;
        for (const std::size_t member : group.members)
            part.members.push_back({member, candidates[member].seenFile()});
        firstParts.push_back(std::move(part));
    }
    sampleGroups.clear();
    PartQueue queue(std::move(firstParts));
    std::mutex setsMutex;
    std::vector<ContentComparison::Set> sets;
    const auto read = [&] {
        ContentComparison::Part part;
        while (queue.take(part)) {
            ContentComparison::readPart(
                std::move(part), stopToken,
                [&](std::size_t candidate) { beforeReading(Step::fullHash, candidates[candidate]); },
                [&](ContentComparison::Part &&other) { queue.add(std::move(other)); },
                [&](ContentComparison::Set &&set) {
                    const std::lock_guard setsGuard(setsMutex);
                    sets.push_back(std::move(set));
                });
            queue.doneWithOne();
        }
    };
    {
        std::vector<std::jthread> readers;
        for (int index = 1; index < m_maxThreads; ++index)
            readers.emplace_back(read);
        read();
    }
    if (stopToken.stop_requested())
        return {};

    // Among groups of equal waste, the one the walk reached first comes first.
    std::sort(sets.begin(), sets.end(), [](const ContentComparison::Set &left, const ContentComparison::Set &right) {
        return left.candidates.front() < right.candidates.front();
    });
    QList<DuplicateGroup> groups;
    for (const ContentComparison::Set &setValue : sets) {
        const ContentComparison::Set *set = &setValue;
        const qint64 size = candidates[set->candidates.front()].identity.size;
        QList<FileItem> items;
        items.reserve(static_cast<qsizetype>(set->candidates.size()));
        for (const std::size_t member : set->candidates) {
            const Candidate &candidate = candidates[member];
            const QString path = CandidatePaths::text(candidate.path);
            items.append(FileItem(Identifiers::makeRandom(), path, PathText::lastComponent(path).toString(), size,
                                  candidate.created,
                                  candidate.modified, std::nullopt, ScanCategory::duplicates, RiskLabel::review, false,
                                  false));
        }
        applyStrategy(strategy, items);
        groups.append(DuplicateGroup(Identifiers::makeRandom(), size, Sha256::hex(set->digest), std::move(items)));
    }
    std::stable_sort(groups.begin(), groups.end(), [](const DuplicateGroup &left, const DuplicateGroup &right) {
        return left.selectedWastedBytes() > right.selectedWastedBytes();
    });
    return groups;
}

} // namespace halvane
