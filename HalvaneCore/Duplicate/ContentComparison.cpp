#include "HalvaneCore/Duplicate/ContentComparison.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <string_view>
#include <unordered_map>

namespace halvane {

namespace {

constexpr qint64 smallestChunk = 64 * 1024;
constexpr qint64 largestChunk = 1024 * 1024;

// The members' files, opened on first use and kept open up to a limit; past it the file
// used least recently is closed, and opened again (and checked again) when needed.
class OpenFiles final
{
public:
    OpenFiles(const std::vector<ContentComparison::Member> &members,
              const std::function<void(std::size_t)> &beforeOpen)
        : m_members(members)
        , m_beforeOpen(beforeOpen)
        , m_opened(members.size(), false)
    {
    }

    // Reads the member's bytes at offset; false when it cannot (gone, changed, read error,
    // shorter than it was).
    bool read(std::size_t member, qint64 offset, unsigned char *buffer, qint64 length)
    {
        ReadOnlyFile *file = fileOf(member);
        return file && file->readAt(offset, buffer, length) == length;
    }

    void close(std::size_t member)
    {
        if (const auto found = m_open.find(member); found != m_open.end()) {
            m_order.erase(found->second.position);
            m_open.erase(found);
        }
    }

private:
    struct Open
    {
        ReadOnlyFile file;
        std::list<std::size_t>::iterator position;
    };

    ReadOnlyFile *fileOf(std::size_t member)
    {
        if (const auto found = m_open.find(member); found != m_open.end()) {
            m_order.splice(m_order.end(), m_order, found->second.position);
            return &found->second.file;
        }
        if (!m_opened[member]) {
            m_opened[member] = true;
            if (m_beforeOpen)
                m_beforeOpen(m_members[member].candidate);
        }
        std::optional<ReadOnlyFile> file =
            ReadOnlyFile::openSeen(m_members[member].file.path, m_members[member].file.identity);
        if (!file)
            return nullptr;
        if (m_open.size() >= ContentComparison::maximumOpenFiles) {
            m_open.erase(m_order.front());
            m_order.pop_front();
        }
        if (m_members.size() <= ContentComparison::maximumOpenFiles)
            file->adviseSequential();
        m_order.push_back(member);
        auto [inserted, unused] = m_open.emplace(member, Open{std::move(*file), std::prev(m_order.end())});
        return &inserted->second.file;
    }

    const std::vector<ContentComparison::Member> &m_members;
    const std::function<void(std::size_t)> &m_beforeOpen;
    std::vector<bool> m_opened;
    std::unordered_map<std::size_t, Open> m_open;
    std::list<std::size_t> m_order; // least recently used first
};

// Members whose chunk has the same bytes.
struct Bucket
{
    std::vector<std::size_t> members;
};

struct Part
{
    std::vector<std::size_t> members; // indices into the group's members, in order
    Sha256 digest;
    qint64 offset = 0; // read and compared up to here
};

// Splits the members by the bytes of one chunk, each member's chunk in a buffer of its own.
std::vector<Bucket> splitInMemory(const std::vector<std::size_t> &members, qint64 offset, qint64 length,
                                  OpenFiles &files, std::vector<unsigned char> &arena,
                                  std::vector<unsigned char> *representativeChunk)
{
    arena.resize(static_cast<std::size_t>(length) * members.size());
    std::vector<Bucket> buckets;
    std::vector<const unsigned char *> representatives;
    for (std::size_t index = 0; index < members.size(); ++index) {
        unsigned char *chunk = arena.data() + index * static_cast<std::size_t>(length);
        if (!files.read(members[index], offset, chunk, length)) {
            files.close(members[index]);
            continue;
        }
        std::size_t bucket = 0;
        while (bucket < buckets.size() && std::memcmp(representatives[bucket], chunk, static_cast<std::size_t>(length)) != 0)
            ++bucket;
        if (bucket == buckets.size()) {
            buckets.push_back({});
            representatives.push_back(chunk);
        }
        buckets[bucket].members.push_back(members[index]);
    }
    if (representativeChunk) {
        // One chunk per bucket, in bucket order, for the caller's digests.
        representativeChunk->clear();
        for (const unsigned char *chunk : representatives)
            representativeChunk->insert(representativeChunk->end(), chunk, chunk + length);
    }
    return buckets;
}

// The same for more members than fit in memory at once: a fast hash of each chunk sorts
// them into buckets, and each member's bytes are then compared with its bucket's first.
std::vector<Bucket> splitByHash(const std::vector<std::size_t> &members, qint64 offset, qint64 length,
                                OpenFiles &files, std::vector<unsigned char> *representativeChunk)
{
    std::vector<unsigned char> chunk(static_cast<std::size_t>(length));
    std::vector<unsigned char> representative(static_cast<std::size_t>(length));
    std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
    std::vector<std::size_t> hashOrder;
    for (const std::size_t member : members) {
        if (!files.read(member, offset, chunk.data(), length)) {
            files.close(member);
            continue;
        }
        const std::size_t hash = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char *>(chunk.data()), chunk.size()));
        auto &list = byHash[hash];
        if (list.empty())
            hashOrder.push_back(hash);
        list.push_back(member);
    }
    std::vector<Bucket> buckets;
    if (representativeChunk)
        representativeChunk->clear();
    for (const std::size_t hash : hashOrder) {
        std::vector<std::size_t> rest = std::move(byHash[hash]);
        // Equal hashes nearly always mean equal bytes; the bytes decide.
        while (!rest.empty()) {
            Bucket bucket{{rest.front()}};
            std::vector<std::size_t> others;
            if (!files.read(rest.front(), offset, representative.data(), length)) {
                files.close(rest.front());
                rest.erase(rest.begin());
                continue;
            }
            for (std::size_t index = 1; index < rest.size(); ++index) {
                if (files.read(rest[index], offset, chunk.data(), length)
                    && std::memcmp(chunk.data(), representative.data(), chunk.size()) == 0)
                    bucket.members.push_back(rest[index]);
                else
                    others.push_back(rest[index]);
            }
            if (representativeChunk)
                representativeChunk->insert(representativeChunk->end(), representative.begin(), representative.end());
            buckets.push_back(std::move(bucket));
            rest = std::move(others);
        }
    }
    // Back into the order of the members' first appearance.
    std::vector<std::size_t> order(buckets.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = index;
    std::stable_sort(order.begin(), order.end(), [&buckets](std::size_t left, std::size_t right) {
        return buckets[left].members.front() < buckets[right].members.front();
    });
    std::vector<Bucket> sorted;
    std::vector<unsigned char> sortedChunks;
    for (const std::size_t index : order) {
        std::sort(buckets[index].members.begin(), buckets[index].members.end());
        sorted.push_back(std::move(buckets[index]));
        if (representativeChunk)
            sortedChunks.insert(sortedChunks.end(), representativeChunk->begin() + static_cast<qsizetype>(index) * length,
                                representativeChunk->begin() + static_cast<qsizetype>(index + 1) * length);
    }
    if (representativeChunk)
        *representativeChunk = std::move(sortedChunks);
    return sorted;
}

} // namespace

std::optional<std::vector<ContentComparison::Set>>
ContentComparison::compare(const std::vector<Member> &members, qint64 size, const Sha256::Value &sampleDigest,
                           const std::stop_token &stop, const std::function<void(std::size_t)> &beforeOpen)
{
    OpenFiles files(members, beforeOpen);
    const bool coveredBySample = HashUtility::isCoveredBySample(size);
    std::vector<unsigned char> arena;
    std::vector<unsigned char> chunks;

    std::vector<Part> work(1);
    for (std::size_t index = 0; index < members.size(); ++index)
        work[0].members.push_back(index);
    std::vector<Set> sets;
    // A part is read to its end, or until it falls apart; the parts it splits into wait
    // their turn, each from where the split happened.
    for (std::size_t next = 0; next < work.size(); ++next) {
        Part part = std::move(work[next]);
        bool whole = true;
        while (part.offset < size) {
            if (stop.stop_requested())
                return std::nullopt;
            const qint64 memberCount = static_cast<qint64>(part.members.size());
            const qint64 length =
                std::min(size - part.offset, std::clamp(memoryBudget / memberCount, smallestChunk, largestChunk));
            std::vector<unsigned char> *representatives = coveredBySample ? nullptr : &chunks;
            const std::vector<Bucket> buckets =
                memberCount * length <= memoryBudget
                    ? splitInMemory(part.members, part.offset, length, files, arena, representatives)
                    : splitByHash(part.members, part.offset, length, files, representatives);
            std::vector<std::size_t> kept;
            for (std::size_t index = 0; index < buckets.size(); ++index) {
                if (buckets[index].members.size() >= 2)
                    kept.push_back(index);
                else
                    files.close(buckets[index].members.front());
            }
            if (kept.empty()) {
                whole = false;
                break;
            }
            const auto chunkOf = [&](std::size_t bucket) {
                return chunks.data() + bucket * static_cast<std::size_t>(length);
            };
            // The other parts carry on from a copy of the digest as it was before this chunk.
            for (std::size_t keptIndex = 1; keptIndex < kept.size(); ++keptIndex) {
                Part split{buckets[kept[keptIndex]].members, part.digest, part.offset + length};
                if (!coveredBySample)
                    split.digest.update(chunkOf(kept[keptIndex]), static_cast<std::size_t>(length));
                work.push_back(std::move(split));
            }
            part.members = buckets[kept.front()].members;
            if (!coveredBySample)
                part.digest.update(chunkOf(kept.front()), static_cast<std::size_t>(length));
            part.offset += length;
        }
        if (!whole)
            continue;
        for (const std::size_t member : part.members)
            files.close(member);
        Set set;
        for (const std::size_t member : part.members)
            set.candidates.push_back(members[member].candidate);
        set.digest = coveredBySample ? sampleDigest : part.digest.finish();
        sets.push_back(std::move(set));
    }
    std::sort(sets.begin(), sets.end(), [](const Set &left, const Set &right) {
        return left.candidates.front() < right.candidates.front();
    });
    return sets;
}

} // namespace halvane
