#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"

#include <algorithm>
#include <cstring>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <tuple>
#include <thread>
#include <unordered_map>
#include <vector>

#include <QFile>
#include <QScopeGuard>
#include <QTextBoundaryFinder>

#include "HalvaneCore/Duplicate/ContentComparison.h"
#include "HalvaneCore/Duplicate/HashUtility.h"
#include "HalvaneCore/Duplicate/Sha256.h"
#include "HalvaneCore/FileAccess/CloudFolderDetector.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/FreedMemory.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Platform/PageBuffer.h"
#include "HalvaneCore/Platform/Processors.h"
#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Scanner/FirstMeetings.h"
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
// parts it splits into. Done when nothing waits and nobody reads. The first part of each
// group is made only when a thread takes it (its files' paths and its digest cost memory),
// and parts split off are taken before new groups, so little waits made up at once.
class PartQueue final
{
public:
    using MakeFirstPart = std::function<ContentComparison::Part(std::size_t group)>;

    PartQueue(std::size_t groupCount, MakeFirstPart makeFirstPart)
        : m_groupCount(groupCount)
        , m_makeFirstPart(std::move(makeFirstPart))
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
        m_changed.wait(lock, [this] { return !m_parts.empty() || m_nextGroup < m_groupCount || m_reading == 0; });
        if (!m_parts.empty()) {
            part = std::move(m_parts.front());
            m_parts.pop_front();
            ++m_reading;
            return true;
        }
        if (m_nextGroup == m_groupCount)
            return false;
        const std::size_t group = m_nextGroup++;
        ++m_reading;
        lock.unlock();
        part = m_makeFirstPart(group);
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
    const std::size_t m_groupCount;
    std::size_t m_nextGroup = 0;
    MakeFirstPart m_makeFirstPart;
    int m_reading = 0;
};

// Files that agree on size and both samples, each group's members in the order the walk met
// them, the groups in the order of their first members. Files without a sample are left out,
// and so is a file that agrees with no other.
class SampleGroups final
{
public:
    template<typename Candidates>
    explicit SampleGroups(const Candidates &candidates)
    {
        struct Key
        {
            qint64 size;
            quint64 sample;
            std::size_t candidate;
        };
        std::vector<Key> keys;
        for (std::size_t index = 0; index < candidates.size(); ++index) {
            if (const auto &candidate = candidates[index]; candidate.sample)
                keys.push_back({candidate.identity.size, *candidate.sample, index});
        }
        std::sort(keys.begin(), keys.end(), [](const Key &left, const Key &right) {
            return std::tie(left.size, left.sample, left.candidate) < std::tie(right.size, right.sample, right.candidate);
        });
        for (std::size_t first = 0, end = 0; first < keys.size(); first = end) {
            end = first + 1;
            while (end < keys.size() && keys[end].size == keys[first].size && keys[end].sample == keys[first].sample)
                ++end;
            if (end - first < 2)
                continue;
            m_groups.push_back({keys[first].size, m_members.size(), end - first});
            for (std::size_t index = first; index < end; ++index)
                m_members.push_back(keys[index].candidate);
        }
        std::sort(m_groups.begin(), m_groups.end(), [this](const Group &left, const Group &right) {
            return m_members[left.first] < m_members[right.first];
        });
    }

    std::size_t count() const { return m_groups.size(); }
    qint64 size(std::size_t group) const { return m_groups[group].size; }
    std::span<const std::size_t> members(std::size_t group) const
    {
        return std::span(m_members).subspan(m_groups[group].first, m_groups[group].count);
    }

private:
    struct Group
    {
        qint64 size;
        std::size_t first; // in m_members
        std::size_t count;
    };
    std::vector<Group> m_groups;
    std::vector<std::size_t> m_members;
};

// The candidates the sets name, numbered anew in the sets; the others are let go first, so
// that what is built from the sets takes the memory they held.
std::vector<Candidate> takeSetMembers(std::deque<Candidate> &candidates, std::vector<ContentComparison::Set> &sets)
{
    std::vector<Candidate> members;
    std::size_t count = 0;
    for (const ContentComparison::Set &set : sets)
        count += set.candidates.size();
    members.reserve(count);
    for (ContentComparison::Set &set : sets) {
        for (std::size_t &candidate : set.candidates) {
            members.push_back(candidates[candidate]);
            candidate = members.size() - 1;
        }
    }
    std::deque<Candidate>().swap(candidates);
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
    FirstMeetings meetings; // overlapping folders, other names of one file
    // The first file of each size until a second one comes: only files that share a size
    // are sampled, and each as soon as that is known.
    std::unordered_map<qint64, Candidate *> firstOfSize;
    qint64 leftOutNames = 0;
    std::optional<SampleStage> samples;
    samples.emplace(m_maxThreads, stopToken,
                    [&](const Candidate &candidate) { beforeReading(Step::partialHash, candidate); });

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
    meetings = {};
    firstOfSize = {};
    FreedMemory::returnToSystem(); // what the walk's threads held
    if (leftOutNames > 0)
        std::cerr << "Duplicate search: left out " << leftOutNames
                  << " files whose names are not valid UTF-8; they cannot be named safely" << std::endl;
    if (stopToken.stop_requested())
        return {};

    // Their whole content, part by part on a few threads: the parts a group splits into are
    // read side by side too.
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
                std::move(part), stopToken, scratch,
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
    FreedMemory::returnToSystem(); // what the readers held
    if (stopToken.stop_requested())
        return {};

    // Among groups of equal waste, the one the walk reached first comes first.
    std::sort(sets.begin(), sets.end(), [](const ContentComparison::Set &left, const ContentComparison::Set &right) {
        return left.candidates.front() < right.candidates.front();
    });
    const std::vector<Candidate> members = takeSetMembers(candidates, sets);
    QList<DuplicateGroup> groups;
    for (const ContentComparison::Set &set : sets) {
        const qint64 size = members[set.candidates.front()].identity.size;
        QList<FileItem> items;
        items.reserve(static_cast<qsizetype>(set.candidates.size()));
        for (const std::size_t member : set.candidates) {
            const Candidate &candidate = members[member];
            const QString path = CandidatePaths::text(candidate.path);
            items.append(FileItem(Identifiers::makeRandom(), path, PathText::lastComponent(path).toString(), size,
                                  candidate.created, candidate.modified, std::nullopt, ScanCategory::duplicates,
                                  RiskLabel::review, false, false));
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
