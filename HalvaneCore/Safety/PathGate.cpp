#include "HalvaneCore/Safety/PathGate.h"

#include <algorithm>

#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Safety/SecurityError.h"

namespace halvane {

namespace {

// The private system areas, and the temporary folders inside them that a caller may allow.
const QString privateAreas[] = {QStringLiteral("/private"), QStringLiteral("/var")};
const QString temporaryFolderPrefixes[] = {QStringLiteral("/private/var/folders/"),
                                           QStringLiteral("/var/folders/")};

// The folder itself or anything below it. An empty folder string admits nothing: every
// absolute path would otherwise begin with it followed by "/".
bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    return path == folder
        || (path.size() > folder.size() && path.startsWith(folder) && path.at(folder.size()) == u'/');
}

bool isInsideAny(const QString &path, const QStringList &folders)
{
    return std::ranges::any_of(folders, [&path](const QString &folder) { return isInside(path, folder); });
}

// Whether any "/"-separated component of path satisfies test; walks the text without
// copying it, as the gate runs for every file of a scan.
template<typename Test>
bool anyComponent(QStringView path, Test test)
{
    qsizetype start = 0;
    while (start <= path.size()) {
        qsizetype end = path.indexOf(u'/', start);
        if (end < 0)
            end = path.size();
        if (test(path.mid(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

// Only text with letters from U+00C0 on can have another canonically equivalent spelling.
bool mayNeedComposing(QStringView text)
{
    return std::ranges::any_of(text, [](QChar character) { return character.unicode() >= 0x00C0; });
}

// Traversal is a whole "." or ".." component, wherever it stands; a name that merely holds
// dots ("notes..txt", "Wait... what.mp3") is an ordinary name.
bool hasTraversal(const QString &path)
{
    return anyComponent(path, [](QStringView component) {
        return component == QLatin1String(".") || component == QLatin1String("..");
    });
}

bool hasVersionControlComponent(const QString &canonicalPath)
{
    const QStringList &names = PathGate::versionControlFolderNames();
    return anyComponent(canonicalPath, [&names](QStringView component) {
        return !component.isEmpty() && component.front() == u'.'
            && std::ranges::any_of(names, [component](const QString &name) { return component == name; });
    });
}

void checkText(const QString &path)
{
    if (path.isEmpty())
        throw SecurityError::emptyPath();
    if (hasTraversal(path))
        throw SecurityError::pathTraversalAttempt(path);
}

} // namespace

const QStringList &PathGate::protectedSystemPrefixes()
{
    // The designed system places, then where Linux keeps its own (and mounts volumes).
    static const QStringList prefixes = QStringList{
        QStringLiteral("/System"),
        QStringLiteral("/Library"),
        QStringLiteral("/usr"),
        QStringLiteral("/bin"),
        QStringLiteral("/sbin"),
        QStringLiteral("/private/etc"),
        QStringLiteral("/private/var/root"),
        QStringLiteral("/private/var/db"),
        QStringLiteral("/private/var/log"),
        QStringLiteral("/private/var/vm"),
        QStringLiteral("/private/var/run"),
        QStringLiteral("/etc"),
        QStringLiteral("/opt"),
        QStringLiteral("/dev"),
        QStringLiteral("/Volumes"),
        QStringLiteral("/System/Applications"),
        QStringLiteral("/System/Library"),
        QStringLiteral("/Applications/Utilities"),
        QStringLiteral("/Applications/Safari.app"),
    } + HomeLayout::linuxProtectedSystemPrefixes() + HomeLayout::volumeRoots();
    return prefixes;
}

const QStringList &PathGate::protectedHomeRelativePaths()
{
    static const QStringList paths = QStringList{
        QStringLiteral(".ssh"),
        QStringLiteral(".gnupg"),
        QStringLiteral(".aws"),
        QStringLiteral(".zshrc"),
        QStringLiteral(".bashrc"),
        QStringLiteral(".bash_profile"),
        QStringLiteral(".profile"),
        QStringLiteral(".gitconfig"),
        QStringLiteral(".config"),
        QStringLiteral("Library/Keychains"),
        QStringLiteral("Library/IdentityServices"),
        QStringLiteral("Library/Mail"),
        QStringLiteral("Pictures/Photos Library.photoslibrary"),
    } + HomeLayout::linuxProtectedHomeRelativePaths();
    return paths;
}

const QStringList &PathGate::versionControlFolderNames()
{
    static const QStringList names{QStringLiteral(".git"), QStringLiteral(".svn"), QStringLiteral(".hg")};
    return names;
}

QStringList PathGate::canonicalizeRoots(const QStringList &roots)
{
    QStringList canonicalRoots;
    canonicalRoots.reserve(roots.size());
    for (const QString &root : roots)
        canonicalRoots.append(FileSystem::canonicalPath(root));
    return canonicalRoots;
}

PathGate::PathGate(std::optional<QStringList> canonicalRoots)
    : m_canonicalRoots(std::move(canonicalRoots))
{
    // The home folder in both spellings: as given, and with its links resolved, so that a
    // home reached through a link keeps every protection. Compared in composed form, since
    // canonically equivalent spellings of a home name the same person's files.
    const QString given = HomeFolder::path();
    for (const QString &spelling : {given, FileSystem::canonicalPath(given)}) {
        const QString home = spelling.normalized(QString::NormalizationForm_C);
        if (home.isEmpty() || m_homeSpellings.contains(home))
            continue;
        m_homeSpellings.append(home);
        for (const QString &entry : protectedHomeRelativePaths())
            m_protectedHomePlaces.append(PathText::joined(home, entry));
    }
    const auto byFolder = [](const QStringList &places, QHash<QString, QStringList> &entries) {
        for (const QString &place : places) {
            if (place != QLatin1String("/"))
                entries[PathText::parentFolder(place).toString()].append(PathText::lastComponent(place).toString());
        }
    };
    byFolder(protectedSystemPrefixes(), m_protectedEntries);
    byFolder(m_homeSpellings, m_protectedEntries);
    byFolder(m_protectedHomePlaces, m_protectedEntries);
    if (m_canonicalRoots)
        byFolder(*m_canonicalRoots, m_rootEntries);
}

void PathGate::validate(const QString &path) const
{
    checkText(path);
    checkResolved(path, FileSystem::canonicalPath(path), FileSystem::isSymbolicLink(path));
}

void PathGate::validateResolved(const QString &path, const QString &canonicalPath, bool isSymbolicLink) const
{
    checkText(path);
    checkResolved(path, canonicalPath, isSymbolicLink);
}

bool PathGate::allowsWalkedEntry(const QString &path, const QString &knownCanonicalPath, bool isSymbolicLink) const
{
    try {
        validateResolved(path, isSymbolicLink ? FileSystem::canonicalPath(path) : knownCanonicalPath, isSymbolicLink);
        return true;
    } catch (const SecurityError &) {
        return false;
    }
}

QString PathGate::composed(const QString &canonicalPath)
{
    return mayNeedComposing(canonicalPath) ? canonicalPath.normalized(QString::NormalizationForm_C) : canonicalPath;
}

PathGate::FolderVerdicts::Verdict PathGate::verdictOn(const QString &canonicalFolder) const
{
    FolderVerdicts::Verdict verdict;
    // The private areas have rules of their own for what lies below them, and spellings
    // that need composing compare otherwise: those entries get the full rules.
    verdict.slow = mayNeedComposing(canonicalFolder) || canonicalFolder == QLatin1String("/")
                   || std::ranges::any_of(privateAreas, [&](const QString &area) { return isInside(canonicalFolder, area); });
    if (verdict.slow)
        return verdict;
    // Everything below a protected place is protected; the home itself is, but not what it
    // holds.
    verdict.refusedAll = isInsideAny(canonicalFolder, protectedSystemPrefixes())
                         || isInsideAny(canonicalFolder, m_protectedHomePlaces)
                         || hasVersionControlComponent(canonicalFolder);
    verdict.confinedAll = !m_canonicalRoots || isInsideAny(canonicalFolder, *m_canonicalRoots);
    if (const auto found = m_protectedEntries.constFind(canonicalFolder); found != m_protectedEntries.constEnd())
        verdict.refusedNames = &*found;
    if (const auto found = m_rootEntries.constFind(canonicalFolder); found != m_rootEntries.constEnd())
        verdict.rootNames = &*found;
    return verdict;
}

bool PathGate::allowsWalkedEntry(const QString &path, const QString &canonicalFolder, QStringView name,
                                 bool isSymbolicLink, FolderVerdicts &verdicts) const
{
    const auto full = [&] {
        return allowsWalkedEntry(path, isSymbolicLink ? QString() : PathText::joined(canonicalFolder, name),
                                 isSymbolicLink);
    };
    if (isSymbolicLink || canonicalFolder.isEmpty() || name.isEmpty() || name == u"." || name == u"..")
        return full();
    if (!verdicts.last || !canonicalFolder.isSharedWith(verdicts.lastFolder)) {
        auto found = verdicts.verdicts.constFind(canonicalFolder);
        if (found == verdicts.verdicts.constEnd()) {
            if (verdicts.verdicts.size() >= 64)
                verdicts.verdicts.clear();
            found = verdicts.verdicts.insert(canonicalFolder, verdictOn(canonicalFolder));
        }
        verdicts.lastFolder = canonicalFolder;
        verdicts.last = &*found;
    }
    const FolderVerdicts::Verdict &verdict = *verdicts.last;
    if (verdict.slow || mayNeedComposing(name))
        return full();
    if (verdict.refusedAll || (verdict.refusedNames && verdict.refusedNames->contains(name)))
        return false;
    if (name.front() == u'.' && versionControlFolderNames().contains(name))
        return false;
    return verdict.confinedAll || (verdict.rootNames && verdict.rootNames->contains(name));
}

bool PathGate::isProtectedInHome(const QString &canonicalPath) const
{
    const QString path = composed(canonicalPath);
    return m_homeSpellings.contains(path) || isInsideAny(path, m_protectedHomePlaces);
}

void PathGate::checkResolved(const QString &path, const QString &canonical, bool isLink) const
{
    if (isInsideAny(canonical, protectedSystemPrefixes()))
        throw SecurityError::protectedPath(canonical);

    // A home that lives in a private area (/var/home/<user>) is the user's, not the system's.
    if (std::ranges::any_of(privateAreas, [&](const QString &area) { return isInside(canonical, area); })
        && !isInsideAny(composed(canonical), m_homeSpellings)) {
        const bool inTemporaryFolder = std::ranges::any_of(
            temporaryFolderPrefixes, [&](const QString &prefix) { return canonical.startsWith(prefix); });
        // Temporary items only when a caller names their folder explicitly.
        if (!inTemporaryFolder || !m_canonicalRoots || !isInsideAny(canonical, *m_canonicalRoots))
            throw SecurityError::protectedPath(canonical);
    }

    if (isProtectedInHome(canonical) || hasVersionControlComponent(canonical))
        throw SecurityError::protectedPath(canonical);

    if (!m_canonicalRoots || isInsideAny(canonical, *m_canonicalRoots))
        return;
    if (isLink)
        throw SecurityError::symlinkEscapesAllowedBoundary(path, canonical);
    throw SecurityError::protectedPath(canonical);
}

} // namespace halvane
