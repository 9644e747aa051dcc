#include "HalvaneCore/Safety/PathValidator.h"

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Safety/SecurityError.h"

namespace halvane {

namespace {

const QString temporaryFolderPrefixes[] = {QStringLiteral("/private/var/folders/"),
                                           QStringLiteral("/var/folders/")};
const QString privateAreas[] = {QStringLiteral("/private"), QStringLiteral("/var")};

std::optional<QString> realPath(const QString &path)
{
    char *resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    QString result = QFile::decodeName(resolved);
    std::free(resolved);
    return result;
}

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

bool hasTraversal(const QString &path)
{
    if (path.contains(QLatin1String("..")) || path.startsWith(QLatin1String("../"))
        || path.contains(QLatin1String("/../")) || path.endsWith(QLatin1String("/.."))
        || path == QLatin1String("..") || path.contains(QLatin1String("/./"))
        || path.startsWith(QLatin1String("./")))
        return true;
    // "." and ".." are refused as whole components anywhere, the last one included.
    for (QStringView component : QStringView(path).split(u'/')) {
        if (component == QLatin1String(".") || component == QLatin1String(".."))
            return true;
    }
    return false;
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

// The home folder in both spellings: as given, and with its symbolic links resolved, so
// that a home reached through a link keeps every protection. Compared in composed form,
// since canonically equivalent spellings of a home name the same person's files.
bool isProtectedInHome(const QString &canonicalPath)
{
    const QString given = HomeFolder::path();
    const QString homes[] = {given, PathValidator::canonicalPath(given)};
    const QString path = canonicalPath.normalized(QString::NormalizationForm_C);
    for (const QString &spelling : homes) {
        const QString home = spelling.normalized(QString::NormalizationForm_C);
        if (home.isEmpty())
            continue;
        if (path == home)
            return true;
        for (const QString &entry : PathValidator::protectedHomeRelativePaths()) {
            if (!entry.isEmpty() && isInside(path, joined(home, entry)))
                return true;
        }
    }
    return false;
}

bool hasVersionControlComponent(const QString &resolvedPath)
{
    // Traversal and "." components were refused before, so the standardized path has the
    // same components as the resolved one.
    for (QStringView component : QStringView(resolvedPath).split(u'/')) {
        for (const QString &name : PathValidator::versionControlFolderNames()) {
            if (component == name)
                return true;
        }
    }
    return false;
}

} // namespace

const QStringList &PathValidator::protectedSystemPrefixes()
{
    static const QStringList prefixes{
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
    };
    return prefixes;
}

const QStringList &PathValidator::protectedHomeRelativePaths()
{
    static const QStringList paths{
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
    };
    return paths;
}

const QStringList &PathValidator::versionControlFolderNames()
{
    static const QStringList names{QStringLiteral(".git"), QStringLiteral(".svn"), QStringLiteral(".hg")};
    return names;
}

void PathValidator::validatePath(const QString &path, const std::optional<QStringList> &allowedRoots)
{
    // An absent list stays absent and an empty one stays empty.
    std::optional<QStringList> canonicalRoots;
    if (allowedRoots)
        canonicalRoots = canonicalizeRoots(*allowedRoots);
    validatePathWithCanonicalRoots(path, canonicalRoots);
}

void PathValidator::validatePathWithCanonicalRoots(const QString &path,
                                                   const std::optional<QStringList> &canonicalRoots)
{
    if (path.isEmpty())
        throw SecurityError::emptyPath();
    if (hasTraversal(path))
        throw SecurityError::pathTraversalAttempt(path);

    const QString canonical = canonicalPath(path);

    for (const QString &prefix : protectedSystemPrefixes()) {
        if (isInside(canonical, prefix))
            throw SecurityError::protectedPath(canonical);
    }

    const auto inPrivateArea = [&](const QString &area) { return isInside(canonical, area); };
    if (std::ranges::any_of(privateAreas, inPrivateArea)) {
        const bool inTemporaryFolder = std::ranges::any_of(
            temporaryFolderPrefixes, [&](const QString &prefix) { return canonical.startsWith(prefix); });
        // Temporary items only when a caller names their folder explicitly.
        if (!inTemporaryFolder || !canonicalRoots || !isInsideAny(canonical, *canonicalRoots))
            throw SecurityError::protectedPath(canonical);
    }

    if (isProtectedInHome(canonical))
        throw SecurityError::protectedPath(canonical);

    if (hasVersionControlComponent(canonical))
        throw SecurityError::protectedPath(canonical);

    const bool isLink = isSymbolicLink(path);

    // No list means no confinement; an empty list admits nothing.
    if (!canonicalRoots || isInsideAny(canonical, *canonicalRoots))
        return;
    if (isLink)
        throw SecurityError::symlinkEscapesAllowedBoundary(path, canonical);
    throw SecurityError::protectedPath(canonical);
}

QStringList PathValidator::canonicalizeRoots(const QStringList &roots)
{
    QStringList canonicalRoots;
    canonicalRoots.reserve(roots.size());
    for (const QString &root : roots)
        canonicalRoots.append(canonicalPath(root));
    return canonicalRoots;
}

bool PathValidator::isPathAllowed(const QString &path, const std::optional<QStringList> &allowedRoots)
{
    try {
        validatePath(path, allowedRoots);
        return true;
    } catch (const SecurityError &) {
        return false;
    }
}

bool PathValidator::isPathAllowedFast(const QString &path, const std::optional<QStringList> &canonicalRoots)
{
    try {
        validatePathWithCanonicalRoots(path, canonicalRoots);
        return true;
    } catch (const SecurityError &) {
        return false;
    }
}

QString PathValidator::canonicalPath(const QString &path)
{
    // An empty location names nothing; it must not turn into the current folder.
    if (path.isEmpty())
        return {};
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;

    // The longest prefix that resolves is resolved; the missing rest holds no link to follow.
    QString prefix = absolute;
    QString rest;
    while (true) {
        if (const std::optional<QString> resolved = realPath(prefix))
            return QDir::cleanPath(*resolved + rest);
        if (prefix == QLatin1String("/"))
            return QDir::cleanPath(absolute);
        const qsizetype slash = prefix.lastIndexOf(u'/');
        rest.prepend(prefix.mid(slash));
        prefix = slash == 0 ? QStringLiteral("/") : prefix.left(slash);
    }
}

} // namespace halvane
