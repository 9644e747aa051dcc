#include "HalvaneCore/Duplicate/ContentComparison.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <list>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>

#include "HalvaneCore/Duplicate/DigestPipe.h"

namespace halvane {

namespace {

constexpr qint64 smallestChunk = 16 * 1024;
constexpr qint64 largestChunk = 64 * 1024;
// From this much left to read, a part's digest is fed on a thread of its own.
constexpr qint64 pipedSize = 16 * 1024 * 1024;

using Member = ContentComparison::Member;

// A part's files, opened on first use and kept open up to a limit; past it the file used
// least recently is closed, and opened again (and checked again) when needed.
class OpenFiles final
{
public:
    explicit OpenFiles(const ContentComparison::Hook &beforeFirstOpen)
        : m_beforeFirstOpen(beforeFirstOpen)
    {
    }

    // Reads the member's bytes at offset; false when it cannot (gone, changed, read error,
    // shorter than it was).
    bool read(Member &member, qint64 offset, unsigned char *buffer, qint64 length)
    {
        ReadOnlyFile *file = fileOf(member);
        return file && file->readAt(offset, buffer, length) == length;
    }

    void close(const Member &member)
    {
        if (const auto found = m_open.find(member.candidate); found != m_open.end()) {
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

    ReadOnlyFile *fileOf(Member &member)
    {
        if (const auto found = m_open.find(member.candidate); found != m_open.end()) {
            m_order.splice(m_order.end(), m_order, found->second.position);
            return &found->second.file;
        }
        if (!member.opened) {
            member.opened = true;
            if (m_beforeFirstOpen)
                m_beforeFirstOpen(member.candidate);
        }
        std::optional<ReadOnlyFile> file = ReadOnlyFile::openSeen(member.file.path, member.file.identity);
        if (!file)
            return nullptr;
        if (m_open.size() >= ContentComparison::maximumOpenFiles) {
            m_open.erase(m_order.front());
            m_order.pop_front();
        }
        m_order.push_back(member.candidate);
        auto [inserted, unused] = m_open.emplace(member.candidate, Open{std::move(*file), std::prev(m_order.end())});
        return &inserted->second.file;
    }

    const ContentComparison::Hook &m_beforeFirstOpen;
    std::unordered_map<std::size_t, Open> m_open;
    std::list<std::size_t> m_order; // least recently used first
};

// Members (positions in the part) whose chunk has the same bytes, and where that chunk lies
// in memory, if it does.
struct Bucket
{
    std::vector<std::size_t> members;
    const unsigned char *chunk = nullptr;
};

// Splits the members by the bytes of one chunk, each member's chunk in a buffer of its own.
std::vector<Bucket> splitInMemory(std::vector<Member> &members, qint64 offset, qint64 length, OpenFiles &files,
                                  PageBuffer &scratch)
{
    unsigned char *arena = scratch.reserve(static_cast<std::size_t>(length) * members.size());
    std::vector<Bucket> buckets;
    for (std::size_t index = 0; index < members.size(); ++index) {
        unsigned char *chunk = arena + index * static_cast<std::size_t>(length);
        if (!files.read(members[index], offset, chunk, length)) {
            files.close(members[index]);
            continue;
        }
        std::size_t bucket = 0;
        while (bucket < buckets.size() && std::memcmp(buckets[bucket].chunk, chunk, static_cast<std::size_t>(length)) != 0)
            ++bucket;
        if (bucket == buckets.size())
            buckets.push_back({{}, chunk});
        buckets[bucket].members.push_back(index);
    }
    return buckets;
}

// The same for more members than fit in memory at once: a fast hash of each chunk sorts
// them into buckets, and each member's bytes are then compared with its bucket's first.
// No chunk stays in memory: the caller reads a bucket's chunk again when it needs it (the
// scratch is free for that once this returns).
std::vector<Bucket> splitByHash(std::vector<Member> &members, qint64 offset, qint64 length, OpenFiles &files,
                                PageBuffer &scratch)
{
    const auto bytes = static_cast<std::size_t>(length);
    const std::span<unsigned char> chunk(scratch.reserve(2 * bytes), bytes);
    const std::span<unsigned char> representative(chunk.data() + bytes, bytes);
    std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
    std::vector<std::size_t> hashOrder;
    for (std::size_t index = 0; index < members.size(); ++index) {
        if (!files.read(members[index], offset, chunk.data(), length)) {
            files.close(members[index]);
            continue;
        }
        const std::size_t hash = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char *>(chunk.data()), chunk.size()));
        auto &list = byHash[hash];
        if (list.empty())
            hashOrder.push_back(hash);
        list.push_back(index);
    }
    std::vector<Bucket> buckets;
    for (const std::size_t hash : hashOrder) {
        std::vector<std::size_t> rest = std::move(byHash[hash]);
        if (rest.size() == 1) {
            buckets.push_back({std::move(rest), nullptr});
            continue;
        }
        // Equal hashes nearly always mean equal bytes; the bytes decide.
        while (!rest.empty()) {
            if (!files.read(members[rest.front()], offset, representative.data(), length)) {
                files.close(members[rest.front()]);
                rest.erase(rest.begin());
                continue;
            }
            Bucket bucket{{rest.front()}, nullptr};
            std::vector<std::size_t> others;
            for (std::size_t index = 1; index < rest.size(); ++index) {
                if (files.read(members[rest[index]], offset, chunk.data(), length)
                    && std::memcmp(chunk.data(), representative.data(), chunk.size()) == 0)
                    bucket.members.push_back(rest[index]);
                else
                    others.push_back(rest[index]);
            }
            buckets.push_back(std::move(bucket));
            rest = std::move(others);
        }
    }
    // Back into the order of the members.
    for (Bucket &bucket : buckets)
        std::sort(bucket.members.begin(), bucket.members.end());
    std::stable_sort(buckets.begin(), buckets.end(), [](const Bucket &left, const Bucket &right) {
        return left.members.front() < right.members.front();
    });
    return buckets;
}

std::vector<Member> membersAt(const std::vector<Member> &members, const std::vector<std::size_t> &positions)
{
    std::vector<Member> chosen;
    chosen.reserve(positions.size());
    for (const std::size_t position : positions)
        chosen.push_back(members[position]);
    return chosen;
}

} // namespace

bool ContentComparison::readPart(Part part, const std::stop_token &stop, PageBuffer &scratch,
                                 const Hook &beforeFirstOpen, const std::function<void(Part &&)> &split,
                                 const std::function<void(Set &&)> &finished)
{
    OpenFiles files(beforeFirstOpen);
    // A large part's digest is fed on a thread of its own while the reading goes on.
    std::optional<DigestPipe> pipe;
    if (part.size - part.offset >= pipedSize)
        pipe.emplace(part.digest);
    while (part.offset < part.size) {
        if (stop.stop_requested())
            return false;
        const qint64 memberCount = static_cast<qint64>(part.members.size());
        const qint64 length =
            std::min(part.size - part.offset, std::clamp(memoryBudget / memberCount, smallestChunk, largestChunk));
        const std::vector<Bucket> buckets = memberCount * length <= memoryBudget
                                                ? splitInMemory(part.members, part.offset, length, files, scratch)
                                                : splitByHash(part.members, part.offset, length, files, scratch);
        std::vector<std::size_t> kept;
        for (std::size_t index = 0; index < buckets.size(); ++index) {
            if (buckets[index].members.size() >= 2)
                kept.push_back(index);
            else
                files.close(part.members[buckets[index].members.front()]);
        }
        if (kept.empty())
            return true;
        // The bucket's chunk into a digest: from memory, or read again (from the page cache)
        // into the scratch when the bucket was found by hash.
        const auto feed = [&](const Bucket &bucket, Sha256 &digest, DigestPipe *through) {
            const unsigned char *chunk = bucket.chunk;
            if (!chunk) {
                unsigned char *reread = scratch.reserve(static_cast<std::size_t>(length));
                if (!files.read(part.members[bucket.members.front()], part.offset, reread, length))
                    return false;
                chunk = reread;
            }
            if (through)
                through->feed(chunk, static_cast<std::size_t>(length));
            else
                digest.update(chunk, static_cast<std::size_t>(length));
            return true;
        };
        // The other parts carry on from a copy of the digest as it was before this chunk.
        if (kept.size() > 1 && pipe)
            pipe->drain();
        for (std::size_t keptIndex = 1; keptIndex < kept.size(); ++keptIndex) {
            const Bucket &bucket = buckets[kept[keptIndex]];
            Part other{part.size, membersAt(part.members, bucket.members), part.offset + length, part.digest};
            if (feed(bucket, other.digest, nullptr))
                split(std::move(other));
        }
        const Bucket &first = buckets[kept.front()];
        if (!feed(first, part.digest, pipe ? &*pipe : nullptr))
            return true;
        for (std::size_t index = 0, next = 0; index < part.members.size(); ++index) {
            if (next < first.members.size() && first.members[next] == index)
                ++next;
            else
                files.close(part.members[index]);
        }
        part.members = membersAt(part.members, first.members);
        part.offset += length;
    }
    pipe.reset(); // everything fed is in the digest
    Set set;
    for (const Member &member : part.members)
        set.candidates.push_back(member.candidate);
    set.digest = part.digest.finish();
    finished(std::move(set));
    return true;
}

std::optional<std::vector<ContentComparison::Set>>
ContentComparison::compare(const std::vector<Member> &members, qint64 size, const std::stop_token &stop,
                           const Hook &beforeFirstOpen)
{
    std::deque<Part> work;
    work.push_back(Part{size, members, 0, Sha256()});
    std::vector<Set> sets;
    PageBuffer scratch;
    while (!work.empty()) {
        Part part = std::move(work.front());
        work.pop_front();
        if (!readPart(
                std::move(part), stop, scratch, beforeFirstOpen,
                [&work](Part &&other) { work.push_back(std::move(other)); },
                [&sets](Set &&set) { sets.push_back(std::move(set)); }))
            return std::nullopt;
    }
    std::sort(sets.begin(), sets.end(), [](const Set &left, const Set &right) {
        return left.candidates.front() < right.candidates.front();
    });
    return sets;
}

} // namespace halvane
