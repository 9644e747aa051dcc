#include "HalvaneCore/Platform/DirectoryEnumerator.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <thread>
#include <cstdlib>
#include <cstring>
#include <string>
#include <mutex>

#include <dirent.h>
#include <pthread.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QFile>
#include <QHash>
#include <QThread>

#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/FastFolderSize.h"
#include "HalvaneCore/Platform/Processors.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/Packages.h"

namespace halvane {

namespace {

// How many folders may be read ahead of the walk and not yet taken, and how many entries
// their listings may hold: enough to keep the threads busy, bounded in memory.
constexpr qsizetype readAheadBudget = 1024;
constexpr std::size_t readAheadEntryBudget = 4096;

std::optional<QDateTime> dateOf(const statx_timestamp &stamp)
{
    const qint64 milliseconds = static_cast<qint64>(stamp.tv_sec) * 1000 + stamp.tv_nsec / 1000000;
    // The time-spec form: a QTimeZone per date costs more than the rest of the entry.
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

DirectoryEnumerator::Entry entryFor(int folderDescriptor, const char *rawName, QString name,
                                    const QString &folderPath, const QString &folderCanonicalPath)
{
    DirectoryEnumerator::Entry entry;
    entry.name = std::move(name);
    entry.path = PathText::joined(folderPath, entry.name);
    struct statx facts {};
    constexpr unsigned wanted =
        STATX_TYPE | STATX_INO | STATX_SIZE | STATX_BTIME | STATX_MTIME | STATX_ATIME | STATX_NLINK;
    if (::statx(folderDescriptor, rawName, AT_SYMLINK_NOFOLLOW, wanted, &facts) == 0) {
        entry.factsRead = true;
        entry.isDirectory = S_ISDIR(facts.stx_mode);
        entry.isRegularFile = S_ISREG(facts.stx_mode);
        entry.isSymbolicLink = S_ISLNK(facts.stx_mode);
        entry.isPackage = entry.isDirectory && Packages::isPackageName(entry.name);
        entry.size = static_cast<qint64>(facts.stx_size);
        entry.device = makedev(facts.stx_dev_major, facts.stx_dev_minor);
        entry.inode = facts.stx_ino;
        entry.linkCount = facts.stx_nlink;
        if (facts.stx_mask & STATX_BTIME)
            entry.created = dateOf(facts.stx_btime);
        if (facts.stx_mask & STATX_MTIME)
            entry.modified = dateOf(facts.stx_mtime);
        if (facts.stx_mask & STATX_ATIME)
            entry.accessed = dateOf(facts.stx_atime);
    }
    entry.folderCanonicalPath = folderCanonicalPath;
    return entry;
}

// The visible entries of one folder, in name order, with their facts. The root of a walk
// may be reached through a link; every folder below it is opened without following one, so
// a folder swapped for a link meanwhile is not walked into. A name that is not valid UTF-8
// is left out and counted: as text it would name something else.
std::vector<DirectoryEnumerator::Entry> listFolder(const QString &path, const QString &canonicalPath,
                                                   bool followLink, std::atomic<qint64> &leftOutNames)
{
    std::vector<DirectoryEnumerator::Entry> entries;
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
    if (descriptor < 0)
        return entries;
    // The raw names side by side in one buffer: no allocation per name until the entry.
    std::string rawNames;
    std::vector<std::pair<std::size_t, QString>> names; // offset of the raw name, its text
    const int listing = ::dup(descriptor);
    if (DIR *folder = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        while (const dirent *entry = ::readdir(folder)) {
            if (entry->d_name[0] == '.' || entry->d_name[0] == '\0')
                continue;
            const QByteArrayView raw(entry->d_name);
            if (std::optional<QString> name = PathText::fromFileSystemBytes(raw)) {
                names.emplace_back(rawNames.size(), std::move(*name));
                rawNames.append(raw.data(), static_cast<std::size_t>(raw.size()));
                rawNames.push_back('\0');
            } else {
                ++leftOutNames;
            }
        }
        ::closedir(folder);
    } else if (listing >= 0) {
        ::close(listing);
    }
    const char *raw = rawNames.data();
    std::sort(names.begin(), names.end(),
              [raw](const auto &left, const auto &right) { return std::strcmp(raw + left.first, raw + right.first) < 0; });
    entries.reserve(names.size());
    for (auto &[offset, name] : names)
        entries.push_back(entryFor(descriptor, raw + offset, std::move(name), path, canonicalPath));
    ::close(descriptor);
    return entries;
}

bool isEnterable(const DirectoryEnumerator::Entry &entry)
{
    return entry.isDirectory && !entry.isPackage;
}

} // namespace

// Lists and measures folders on a few threads ahead of the walk. The waiting work is taken
// in walk order (a folder's path sorts before everything below it and after its earlier
// siblings), so the threads stay just ahead of the walk. Results wait in slots keyed by
// path until the walk takes them; work the walk needs before it started is done by the walk.
class DirectoryEnumerator::ReadAhead final
{
public:
    // Names left out of the listings, from the walk's thread and the read-ahead threads.
    std::atomic<qint64> m_leftOutNames{0};

    ReadAhead(FolderRules rules, Annotator annotate)
        : m_rules(std::move(rules))
        , m_annotate(std::move(annotate))
    {
        if (!m_rules)
            return;
        // Half the processors (at least two): the walk's own thread and the one reading its
        // results need the rest, and more listing threads only contend for the same locks.
        const int processors = Processors::available();
        const int threads = std::min(processors, std::max(2, processors / 2));
        for (int index = 0; index < threads; ++index)
            m_workers.emplace_back([this] {
                ::pthread_setname_np(::pthread_self(), "halvane-read");
                work();
            });
    }

    ~ReadAhead()
    {
        {
            const std::lock_guard guard(m_mutex);
            m_stopping = true;
        }
        m_workAvailable.notify_all();
        m_workers.clear(); // joins
    }

    std::vector<Entry> takeListing(const QString &path, const QString &canonicalPath, bool isRoot = false)
    {
        std::vector<Entry> entries;
        if (std::optional<Slot> slot = takeSlot(path))
            entries = std::move(slot->entries);
        else
            entries = annotated(listFolder(path, canonicalPath, isRoot, m_leftOutNames));
        scheduleChildren(entries);
        return entries;
    }

    qint64 takeSize(const QString &path)
    {
        if (std::optional<Slot> slot = takeSlot(path))
            return slot->size;
        return FastFolderSize::atPath(path);
    }

private:
    enum class State { queued, running, done };
    struct Slot
    {
        State state = State::queued;
        FolderRule rule = FolderRule::enter;
        QString canonicalPath;
        std::vector<Entry> entries;
        qint64 size = 0;
    };

    std::vector<Entry> annotated(std::vector<Entry> entries) const
    {
        if (m_annotate) {
            for (Entry &entry : entries)
                entry.annotation = m_annotate(entry);
        }
        return entries;
    }

    static QString walkOrderKey(QString path)
    {
        return path.replace(QLatin1Char('/'), QChar(1));
    }

    // The finished work for path, waiting for it while it runs. Absent when nothing was read
    // ahead, or when the work has not started yet: the walk then does it itself at once.
    std::optional<Slot> takeSlot(const QString &path)
    {
        std::unique_lock lock(m_mutex);
        auto found = m_slots.find(path);
        if (found == m_slots.end())
            return std::nullopt;
        if (found->state == State::queued) {
            m_slots.erase(found); // the worker that reaches it finds no slot and goes on
            return std::nullopt;
        }
        m_finished.wait(lock, [&] {
            found = m_slots.find(path);
            return found->state == State::done;
        });
        Slot slot = std::move(*found);
        m_slots.erase(found);
        m_entriesAhead -= slot.entries.size();
        lock.unlock();
        m_workAvailable.notify_one(); // a thread held back by the entry budget may go on
        return slot;
    }

    void scheduleChildren(const std::vector<Entry> &entries)
    {
        if (!m_rules)
            return;
        for (const Entry &entry : entries) {
            if (!isEnterable(entry))
                continue;
            const FolderRule rule = m_rules(entry.path, entry.name);
            if (rule != FolderRule::skip)
                schedule(entry.path, entry.canonicalPath(), rule);
        }
    }

    void schedule(const QString &path, const QString &canonicalPath, FolderRule rule)
    {
        {
            const std::lock_guard guard(m_mutex);
            if (m_stopping || m_slots.contains(path) || m_slots.size() >= readAheadBudget)
                return;
            Slot slot;
            slot.rule = rule;
            slot.canonicalPath = canonicalPath;
            m_slots.emplace(path, std::move(slot));
            m_queue.emplace(walkOrderKey(path), path);
        }
        m_workAvailable.notify_one();
    }

    void work()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_workAvailable.wait(lock, [this] {
                return m_stopping || (!m_queue.empty() && m_entriesAhead < readAheadEntryBudget);
            });
            if (m_stopping)
                return;
            const QString path = std::move(m_queue.begin()->second);
            m_queue.erase(m_queue.begin());
            const auto found = m_slots.find(path);
            if (found == m_slots.end() || found->state != State::queued)
                continue;
            found->state = State::running;
            const FolderRule rule = found->rule;
            const QString canonicalPath = found->canonicalPath;
            lock.unlock();

            Slot result;
            result.state = State::done;
            if (rule == FolderRule::measure) {
                result.size = FastFolderSize::atPath(path);
            } else {
                result.entries = annotated(listFolder(path, canonicalPath, false, m_leftOutNames));
                scheduleChildren(result.entries);
            }

            lock.lock();
            m_entriesAhead += result.entries.size();
            m_slots.emplace(path, std::move(result));
            m_finished.notify_all();
        }
    }

    FolderRules m_rules;
    Annotator m_annotate;
    std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_finished;
    QHash<QString, Slot> m_slots;
    std::map<QString, QString> m_queue; // walk-order key → path
    std::size_t m_entriesAhead = 0; // in listings done and not yet taken
    bool m_stopping = false;
    std::vector<std::jthread> m_workers; // last: joined before the rest goes
};

QString DirectoryEnumerator::Entry::canonicalPath() const
{
    return PathText::joined(folderCanonicalPath, name);
}

DirectoryEnumerator::DirectoryEnumerator(const QString &root, FolderRules rules, Annotator annotate)
    : m_readAhead(std::make_unique<ReadAhead>(std::move(rules), std::move(annotate)))
{
    const int descriptor = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::close(descriptor);
    m_isOpen = true;
    m_frames.push_back(Frame{m_readAhead->takeListing(root, FileSystem::resolvedPath(root).value_or(root), true), 0});
}

DirectoryEnumerator::~DirectoryEnumerator() = default;

bool DirectoryEnumerator::isOpen() const
{
    return m_isOpen;
}

void DirectoryEnumerator::skipDescendants()
{
    m_pendingFolder.reset();
}

qint64 DirectoryEnumerator::leftOutNameCount() const
{
    return m_readAhead->m_leftOutNames.load();
}

QList<DirectoryEnumerator::Entry> DirectoryEnumerator::listVisibleEntries(const QString &folder, qint64 *leftOutNames)
{
    std::atomic<qint64> leftOut{0};
    std::vector<Entry> entries = listFolder(folder, FileSystem::resolvedPath(folder).value_or(folder), true, leftOut);
    if (leftOutNames)
        *leftOutNames += leftOut.load();
    return QList<Entry>(std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
}

qint64 DirectoryEnumerator::measuredSize(const QString &path)
{
    return m_readAhead->takeSize(path);
}

std::optional<DirectoryEnumerator::Entry> DirectoryEnumerator::next()
{
    if (m_pendingFolder) {
        const Entry folder = std::move(*m_pendingFolder);
        m_pendingFolder.reset();
        m_frames.push_back(Frame{m_readAhead->takeListing(folder.path, folder.canonicalPath()), 0});
    }
    while (!m_frames.empty()) {
        Frame &frame = m_frames.back();
        if (frame.index >= frame.entries.size()) {
            m_frames.pop_back();
            continue;
        }
        Entry entry = std::move(frame.entries[frame.index++]);
        if (isEnterable(entry))
            m_pendingFolder = entry;
        return entry;
    }
    return std::nullopt;
}

} // namespace halvane
