#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QList>
#include <QString>

namespace halvane {

// A recursive walk of a folder, depth first, each folder's entries in name order. Skips
// hidden entries (names starting with "."), never enters packages or symbolic links (a
// folder swapped for a link is not entered either), leaves out names that are not valid
// UTF-8 (as text they would name another file, or none), and
// reads each entry's facts with one statx call that does not follow links. The entry's
// canonical path is its folder's canonical path and its name (the root is resolved once),
// so checking it costs no further system calls.
//
// The walk is handed out in order, but read ahead on a pool of threads: the folders the
// rules say the walk will enter are listed, and the ones they say it will measure are
// sized, before the walk gets there. The rules only steer that work; what next() returns
// depends on skipDescendants() alone.
class DirectoryEnumerator final
{
public:
    struct Entry
    {
        QString path;          // as reached from the root
        QString folderCanonicalPath; // the entry's folder with its links resolved (shared, not copied)
        QString name;
        bool factsRead = false; // false when the entry's facts could not be read
        bool isDirectory = false;
        bool isRegularFile = false;
        bool isSymbolicLink = false;
        bool isPackage = false;
        qint64 size = 0;
        quint64 device = 0; // with inode, tells hard links and repeated visits of one file apart
        quint64 inode = 0;
        std::optional<QDateTime> created;
        std::optional<QDateTime> modified;
        std::optional<QDateTime> accessed;
        quint64 linkCount = 1; // names the file has; a file with one name is met once per walk
        // What the walk's annotator said of the entry when its folder was listed; -1 without one.
        int annotation = -1;

        // The folder's canonical path and the entry's name; for a symbolic link, not where it leads.
        QString canonicalPath() const;
    };

    enum class FolderRule {
        enter,   // the walk goes into it
        skip,    // the walk leaves it alone
        measure, // the walk leaves it, but asks for its total size (FastFolderSize)
    };
    // What the walk will do with a folder (not a package, not a link), from its path and name.
    using FolderRules = std::function<FolderRule(const QString &path, const QString &name)>;

    // A number the walk wants to know of each entry, worked out from the entry alone while its
    // folder is listed, possibly on a read-ahead thread: it must be safe to call from several
    // threads at once.
    using Annotator = std::function<int(const Entry &entry)>;

    // Opens the root folder; isOpen() tells whether that worked.
    explicit DirectoryEnumerator(const QString &root, FolderRules rules = {}, Annotator annotate = {});
    ~DirectoryEnumerator();
    DirectoryEnumerator(const DirectoryEnumerator &) = delete;
    DirectoryEnumerator &operator=(const DirectoryEnumerator &) = delete;

    bool isOpen() const;
    // The next entry, or absent when the walk is over. Folders that cannot be read are
    // passed over.
    std::optional<Entry> next();
    // Do not enter the folder next() just returned.
    void skipDescendants();
    // The total size of the regular files below a folder, as FastFolderSize gives it; from
    // the read-ahead when the rules asked for it.
    qint64 measuredSize(const QString &path);
    // How many entries were left out so far because their names are not valid UTF-8.
    qint64 leftOutNameCount() const;

    // The visible entries directly in one folder, in name order, with their facts; empty
    // when the folder cannot be read. Names that are not valid UTF-8 are left out and added
    // to *leftOutNames.
    static QList<Entry> listVisibleEntries(const QString &folder, qint64 *leftOutNames = nullptr);

private:
    class ReadAhead;
    struct Frame
    {
        std::vector<Entry> entries;
        std::size_t index = 0;
    };

    std::unique_ptr<ReadAhead> m_readAhead;
    std::vector<Frame> m_frames;
    std::optional<Entry> m_pendingFolder;
    bool m_isOpen = false;
};

} // namespace halvane
