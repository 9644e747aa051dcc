#include "HalvaneCore/Safety/PathGate.h"

#include <algorithm>

#include <sys/stat.h>

#include <QFile>

#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Safety/PathValidator.h"
#include "HalvaneCore/Safety/SecurityError.h"

namespace halvane {

namespace {

const QString temporaryFolderPrefixes[] = {QStringLiteral("/private/var/folders/"),
                                           QStringLiteral("/var/folders/")};
const QString privateAreas[] = {QStringLiteral("/private"), QStringLiteral("/var")};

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
    for (const QString &folder : folders) {
        if (isInside(path, folder))
            return true;
    }
    return false;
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
    for (QChar character : text) {
        if (character.unicode() >= 0x00C0)
            return true;
    }
    return false;
}

bool hasTraversal(const QString &path)
{
    if (path.contains(QLatin1String("..")) || path.startsWith(QLatin1String("../"))
        || path.contains(QLatin1String("/../")) || path.endsWith(QLatin1String("/.."))
        || path == QLatin1String("..") || path.contains(QLatin1String("/./"))
        || path.startsWith(QLatin1String("./")))
        return true;
    // "." and ".." are refused as whole components anywhere, the last one included.
    return anyComponent(path, [](QStringView component) {
        return component == QLatin1String(".") || component == QLatin1String("..");
    });
}

// Read on the item itself, never its target; a trailing separator would make lstat follow
// the link, so it is left out. Anything unreadable counts as not a link.
bool isSymbolicLink(const QString &path)
{
    QString itself = path;
    while (itself.size() > 1 && itself.endsWith(u'/'))
        itself.chop(1);
    struct stat status;
    return ::lstat(QFile::encodeName(itself).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

QString joined(const QString &folder, const QString &relativePath)
{
    return folder == QLatin1String("/") ? folder + relativePath : folder + u'/' + relativePath;
}

bool hasVersionControlComponent(const QString &resolvedPath)
{
    // Traversal and "." components were refused before, so the standardized path has the
    // same components as the resolved one.
    const QStringList &names = PathValidator::versionControlFolderNames();
    return anyComponent(resolvedPath, [&names](QStringView component) {
        return !component.isEmpty() && component.front() == u'.'
            && std::ranges::any_of(names, [component](const QString &name) { return component == name; });
    });
}

} // namespace

PathGate::PathGate(std::optional<QStringList> canonicalRoots)
    : m_canonicalRoots(std::move(canonicalRoots))
{
    // The home folder in both spellings: as given, and with its links resolved, so that a
    // home reached through a link keeps every protection. Compared in composed form, since
    // canonically equivalent spellings of a home name the same person's files.
    const QString given = HomeFolder::path();
    for (const QString &spelling : {given, PathValidator::canonicalPath(given)}) {
        const QString home = spelling.normalized(QString::NormalizationForm_C);
        if (home.isEmpty() || m_homeSpellings.contains(home))
            continue;
        m_homeSpellings.append(home);
        for (const QString &entry : PathValidator::protectedHomeRelativePaths()) {
            if (!entry.isEmpty())
                m_protectedHomePlaces.append(joined(home, entry));
        }
    }
}

void PathGate::validate(const QString &path) const
{
    if (path.isEmpty())
        throw SecurityError::emptyPath();
    if (hasTraversal(path))
        throw SecurityError::pathTraversalAttempt(path);
    validateResolved(path, PathValidator::canonicalPath(path), isSymbolicLink(path));
}

bool PathGate::isAllowedResolved(const QString &path, const QString &canonicalPath, bool isLink) const
{
    try {
        validateResolved(path, canonicalPath, isLink);
        return true;
    } catch (const SecurityError &) {
        return false;
    }
}

bool PathGate::isProtectedInHome(const QString &canonicalPath) const
{
    const QString path = mayNeedComposing(canonicalPath) ? canonicalPath.normalized(QString::NormalizationForm_C)
                                                         : canonicalPath;
    return m_homeSpellings.contains(path) || isInsideAny(path, m_protectedHomePlaces);
}

void PathGate::validateResolved(const QString &path, const QString &canonical, bool isLink) const
{
    if (path.isEmpty())
        throw SecurityError::emptyPath();
    if (hasTraversal(path))
        throw SecurityError::pathTraversalAttempt(path);

    for (const QString &prefix : PathValidator::protectedSystemPrefixes()) {
        if (isInside(canonical, prefix))
            throw SecurityError::protectedPath(canonical);
    }

    const auto inPrivateArea = [&](const QString &area) { return isInside(canonical, area); };
    if (std::ranges::any_of(privateAreas, inPrivateArea)) {
        const bool inTemporaryFolder = std::ranges::any_of(
            temporaryFolderPrefixes, [&](const QString &prefix) { return canonical.startsWith(prefix); });
        // Temporary items only when a caller names their folder explicitly.
        if (!inTemporaryFolder || !m_canonicalRoots || !isInsideAny(canonical, *m_canonicalRoots))
            throw SecurityError::protectedPath(canonical);
    }

    if (isProtectedInHome(canonical))
        throw SecurityError::protectedPath(canonical);

    if (hasVersionControlComponent(canonical))
        throw SecurityError::protectedPath(canonical);

    // No list means no confinement; an empty list admits nothing.
    if (!m_canonicalRoots || isInsideAny(canonical, *m_canonicalRoots))
        return;
    if (isLink)
        throw SecurityError::symlinkEscapesAllowedBoundary(path, canonical);
    throw SecurityError::protectedPath(canonical);
}

} // namespace halvane
