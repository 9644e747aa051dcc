/*
 * Walks each given folder in turn with a DirectoryEnumerator, sharing one FirstMeetings set, one
 * path gate and one set of running totals across all of them. folderRule decides whether a folder
 * is entered, skipped or measured as one item. Everything else is reported as a file with a
 * category and risk label, usually precomputed by annotationFor as the entry's annotation. run()
 * ends with exactly one completed or cancelled event.
 */
#include "HalvaneCore/Scanner/ScanWalk.h"

#include <iostream>

#include <QScopeGuard>

#include "HalvaneCore/FileAccess/CloudFolderDetector.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Scanner/CategoryClassifier.h"
#include "HalvaneCore/Scanner/RiskEvaluator.h"
#include "HalvaneCore/Scanner/RootRelativePath.h"

namespace halvane {

namespace {

constexpr qint64 progressInterval = 25;

QStringView parentFolder(const QString &path)
{
    // Text before the last slash: "/a/b" gives "/a", while "/x" or a path without a slash gives an
    // empty view.
    return QStringView(path).left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0));
}

QStringView parentFolderName(const QString &path)
{
    const QStringView folder = parentFolder(path);
    // "/a/b/c" gives "b"; a parent without a slash is returned whole.
    return folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isDesignedDeveloperCacheFolder(const QString &path)
{
    // These are substring tests, so any path inside these folders matches too.
    return path.contains(QLatin1String("Library/Developer/Xcode/DerivedData"))
        || path.contains(QLatin1String("Library/Developer/CoreSimulator/Caches"));
}

} // namespace

// m_folders is declared before m_gate, so the gate is built from the moved-in list.
ScanWalk::ScanWalk(QStringList folders, bool includeDeveloperCaches, QDateTime now,
                   StorageScanner::EntryHook beforeEachEntry)
    : m_folders(std::move(folders))
    , m_includeDeveloperCaches(includeDeveloperCaches)
    , m_now(std::move(now))
    , m_beforeEachEntry(std::move(beforeEachEntry))
    , m_layout(HomeLayout::current())
    , m_gate(PathGate::canonicalizeRoots(m_folders))
{
}

void ScanWalk::run(std::stop_token stopToken, const ScanEventStream::Sink &send)
{
    Outcome outcome = Outcome::goOn;
    for (const QString &root : m_folders) {
        // A stop between roots or inside one ends the whole run; later roots are not walked.
        if (stopToken.stop_requested() || walkFolder(root, stopToken, send) == Outcome::cancelled) {
            outcome = Outcome::cancelled;
            break;
        }
    }
    if (m_leftOutNames > 0)
        std::cerr << "Storage scan: left out " << m_leftOutNames
                  << " items whose names are not valid UTF-8; they cannot be named safely" << std::endl;
    // The last event, sent from the scan thread; the producer then returns and the stream ends.
    send(outcome == Outcome::cancelled ? ScanEvent::cancelled() : ScanEvent::completed(m_count, m_bytes));
}

ScanWalk::Outcome ScanWalk::walkFolder(const QString &root, std::stop_token stopToken,
                                       const ScanEventStream::Sink &send)
{
    if (!FileSystem::exists(root))
        return Outcome::goOn;
    // With developer caches off, a root on a Library/Developer path, or one whose cache folder
    // name is a developer cache name, is left out entirely.
    if (!m_includeDeveloperCaches
        && (root.contains(QLatin1String("Library/Developer"))
            || HomeLayout::developerCacheNames().contains(m_layout.cacheFolderNameOf(root))))
        return Outcome::goOn;
    // A folder met before (inside another scanned folder, or given twice) is not walked again.
    if (!m_meetings.isFirstRoot(root))
        return Outcome::goOn;
    const RootRelativePath relative(root);
    DirectoryEnumerator enumerator(
        root, [this](const QString &path, const QString &name) { return folderRule(path, name); },
        [this](const DirectoryEnumerator::Entry &entry) { return annotationFor(entry); });
    // The guard adds this root's left-out names on every return, a cancel included.
    const auto countLeftOutNames = qScopeGuard([&] { m_leftOutNames += enumerator.leftOutNameCount(); });
    while (const std::optional<DirectoryEnumerator::Entry> entry = enumerator.next()) {
        if (stopToken.stop_requested())
            return Outcome::cancelled;
        if (m_beforeEachEntry)
            m_beforeEachEntry(entry->path);
        // Entries whose facts could not be read are neither counted nor reported.
        if (!entry->factsRead)
            continue;
        // A folder met before is not descended into again, and a many-named file met before is
        // dropped.
        if (!m_meetings.isFirst(*entry)) {
            enumerator.skipDescendants();
            continue;
        }
        // A folder refused here is still entered: its contents are checked one by one.
        if (!passesGate(*entry))
            continue;
        // A package is reported through handleFile as one entry, and fileSize gives it zero bytes
        // because it is a folder.
        if (entry->isDirectory && !entry->isPackage)
            handleFolder(enumerator, *entry, relative, send);
        else
            handleFile(*entry, relative, send);
    }
    return Outcome::goOn;
}

bool ScanWalk::passesGate(const DirectoryEnumerator::Entry &entry) const
{
    return m_gate.allowsWalkedEntry(entry.path, entry.folderCanonicalPath, entry.name, entry.isSymbolicLink,
                                    m_gateVerdicts);
}

bool ScanWalk::isUserCacheFolder(const QString &path) const
{
    const QStringView parent = parentFolder(path);
    // Three cases: a direct child of a Caches folder on a Library/Caches path, a direct child of
    // the layout's cache home, or a direct child of a Flatpak application's cache folder.
    if (parentFolderName(path) == QLatin1String("Caches") && path.contains(QLatin1String("Library/Caches")))
        return true;
    if (parent == m_layout.cacheHome())
        return true;
    // A Flatpak application's cache folder holds the folders of one application's caches.
    const std::optional<HomeLayout::FlatpakPlace> flatpak = m_layout.flatpakPlaceOf(path);
    // With applications folder F and id "org.x", the parent must equal "F/org.x/cache".
    return flatpak && flatpak->kind == u"cache"
        && parent == PathText::joined(PathText::joined(m_layout.flatpakApplicationsFolder(), flatpak->id), u"cache");
}

bool ScanWalk::isDeveloperCacheFolder(const QString &path, const QString &name) const
{
    return isDesignedDeveloperCacheFolder(path)
        || (parentFolder(path) == m_layout.cacheHome() && HomeLayout::developerCacheNames().contains(name));
}

DirectoryEnumerator::FolderRule ScanWalk::folderRule(const QString &path, const QString &name) const
{
    using Rule = DirectoryEnumerator::FolderRule;
    // Name checks come first, so a black-hole name is skipped whatever the switch or the cache
    // rules say.
    if (StorageScanner::blackHoleDirectoryNames().contains(name))
        return Rule::skip;
    if (isDeveloperCacheFolder(path, name))
        return m_includeDeveloperCaches ? Rule::measure : Rule::skip;
    if (isUserCacheFolder(path))
        return Rule::measure;
    return Rule::enter;
}

void ScanWalk::handleFolder(DirectoryEnumerator &enumerator, const DirectoryEnumerator::Entry &entry,
                            const RootRelativePath &root, const ScanEventStream::Sink &send)
{
    using Rule = DirectoryEnumerator::FolderRule;
    // The same rule the enumerator was given, worked out again from path and name.
    const Rule rule = folderRule(entry.path, entry.name);
    if (rule == Rule::enter)
        return; // nothing to report, and the walk goes into it
    // Both skip and measure keep the walk out of the folder; measure reports it as one item
    // instead.
    enumerator.skipDescendants();
    if (rule == Rule::skip)
        return;
    const qint64 size = enumerator.measuredSize(entry.path);
    // An empty measured folder produces no item and is not counted.
    if (size == 0)
        return;
    // Developer cache folders bypass the classifier and get a fixed category and the review label.
    if (isDeveloperCacheFolder(entry.path, entry.name)) {
        reportFolderItem(entry, root, size, ScanCategory::developerCaches, RiskLabel::review, send);
        return;
    }
    // A missing creation date becomes the scan's start time, an age of zero, so an old-download
    // folder would get review.
    const QDateTime created = entry.created.value_or(m_now);
    const ScanCategory category = CategoryClassifier::classify(entry.path, size, created, entry.accessed, m_layout);
    const RiskLabel risk = RiskEvaluator::evaluateRisk(category, entry.path, size, created, entry.accessed, m_now);
    reportFolderItem(entry, root, size, category, risk, send);
}

void ScanWalk::handleFile(const DirectoryEnumerator::Entry &entry, const RootRelativePath &root,
                          const ScanEventStream::Sink &send)
{
    // Counted before the placeholder and developer-cache checks, so files left out still raise the
    // count but never the bytes.
    ++m_count;
    // Progress goes out at counts 25, 50, 75 and so on, named by the file's last path component.
    if (m_count % progressInterval == 0)
        send(ScanEvent::progress(m_count, m_bytes, entry.name));
    // Counted, never reported: its content is not on this machine.
    if (CloudFolderDetector::isDatalessCloudPlaceholder(entry.path))
        return;

    // A non-negative annotation was worked out during read-ahead; category value 3 and risk value
    // 1 pack to 13, and 13 / 4 and 13 % 4 give them back.
    const FileVerdict verdict = entry.annotation >= 0 ? FileVerdict::fromAnnotation(entry.annotation) : fileVerdict(entry);
    if (!m_includeDeveloperCaches && verdict.category == ScanCategory::developerCaches)
        return;
    const qint64 size = fileSize(entry);
    m_bytes += size;
    send(ScanEvent::itemDiscovered(makeItem(entry, root, size, verdict.category, verdict.risk)));
}

qint64 ScanWalk::fileSize(const DirectoryEnumerator::Entry &entry)
{
    // A folder (a package) has no file size of its own.
    return entry.isDirectory ? 0 : entry.size;
}

ScanWalk::FileVerdict ScanWalk::fileVerdict(const DirectoryEnumerator::Entry &entry) const
{
    const qint64 size = fileSize(entry);
    const QDateTime created = entry.created.value_or(m_now);
    const ScanCategory category = CategoryClassifier::classify(entry.path, size, created, entry.accessed, m_layout);
    return {category, RiskEvaluator::evaluateRisk(category, entry.path, size, created, entry.accessed, m_now)};
}

// -1 means no annotation, so handleFile works out the verdict itself.
int ScanWalk::annotationFor(const DirectoryEnumerator::Entry &entry) const
{
    // Folders the walk enters or sizes are judged when it meets them.
    if (!entry.factsRead || (entry.isDirectory && !entry.isPackage))
        return -1;
    return fileVerdict(entry).annotation();
}

void ScanWalk::reportFolderItem(const DirectoryEnumerator::Entry &entry, const RootRelativePath &root, qint64 size,
                                ScanCategory category, RiskLabel riskLabel, const ScanEventStream::Sink &send)
{
    // Each folder item counts as one item, and its whole measured size is added to the bytes.
    ++m_count;
    m_bytes += size;
    send(ScanEvent::progress(m_count, m_bytes, entry.name));
    send(ScanEvent::itemDiscovered(makeItem(entry, root, size, category, riskLabel)));
}

FileItem ScanWalk::makeItem(const DirectoryEnumerator::Entry &entry, const RootRelativePath &root, qint64 size,
                            ScanCategory category, RiskLabel riskLabel) const
{
    // Every item gets a fresh random identifier; missing creation or modification dates fall back
    // to the scan's start time, and the flag after the risk label is true only for
    // RiskLabel::safe.
    return FileItem(Identifiers::makeRandom(), entry.path, root.of(entry.path, entry.name), size, entry.created.value_or(m_now),
                    entry.modified.value_or(m_now), entry.accessed, category, riskLabel,
                    riskLabel == RiskLabel::safe, false);
}

} // namespace halvane
