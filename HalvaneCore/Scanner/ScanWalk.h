#pragma once

#include <stop_token>

#include <QDateTime>
#include <QStringList>

#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Scanner/FirstMeetings.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Scanner/StorageScanner.h"

namespace halvane {

class RootRelativePath;

// One run of a storage scan: its folders, its switch, its running totals.
class ScanWalk final
{
public:
    ScanWalk(QStringList folders, bool includeDeveloperCaches, QDateTime now,
             StorageScanner::EntryHook beforeEachEntry);

    void run(std::stop_token stopToken, const ScanEventStream::Sink &send);

    // What the walk does with a folder, decided from its path and name alone.
    DirectoryEnumerator::FolderRule folderRule(const QString &path, const QString &name) const;

private:
    enum class Outcome { goOn, cancelled };

    // A file's category and risk; worked out on the read-ahead threads as the entry's
    // annotation, so that the walk itself only gates, counts and reports.
    struct FileVerdict
    {
        ScanCategory category;
        RiskLabel risk;

        int annotation() const { return static_cast<int>(category) * 4 + static_cast<int>(risk); }
        static FileVerdict fromAnnotation(int annotation)
        {
            return {static_cast<ScanCategory>(annotation / 4), static_cast<RiskLabel>(annotation % 4)};
        }
    };

    Outcome walkFolder(const QString &root, std::stop_token stopToken, const ScanEventStream::Sink &send);
    void handleFolder(DirectoryEnumerator &enumerator, const DirectoryEnumerator::Entry &entry, const RootRelativePath &root,
                      const ScanEventStream::Sink &send);
    void handleFile(const DirectoryEnumerator::Entry &entry, const RootRelativePath &root, const ScanEventStream::Sink &send);
    void reportFolderItem(const DirectoryEnumerator::Entry &entry, const RootRelativePath &root, qint64 size,
                          ScanCategory category, RiskLabel riskLabel, const ScanEventStream::Sink &send);
    FileItem makeItem(const DirectoryEnumerator::Entry &entry, const RootRelativePath &root, qint64 size,
                      ScanCategory category, RiskLabel riskLabel) const;
    bool passesGate(const DirectoryEnumerator::Entry &entry) const;
    static qint64 fileSize(const DirectoryEnumerator::Entry &entry);
    FileVerdict fileVerdict(const DirectoryEnumerator::Entry &entry) const;
    // Safe on several threads at once: reads only what the walk fixed when it was made.
    int annotationFor(const DirectoryEnumerator::Entry &entry) const;
    // A folder directly in a user cache folder: one item, sized as a whole.
    bool isUserCacheFolder(const QString &path) const;
    // A developer tool's cache folder: one item, behind the developer-caches switch.
    bool isDeveloperCacheFolder(const QString &path, const QString &name) const;

    QStringList m_folders;
    bool m_includeDeveloperCaches;
    QDateTime m_now;
    StorageScanner::EntryHook m_beforeEachEntry;
    HomeLayout m_layout;
    PathGate m_gate;
    mutable PathGate::FolderVerdicts m_gateVerdicts; // the walk's own, on its one thread
    qint64 m_count = 0;
    qint64 m_bytes = 0;
    qint64 m_leftOutNames = 0;
    FirstMeetings m_meetings; // overlapping folders, other names of one file
};

} // namespace halvane
