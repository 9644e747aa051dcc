#include "HalvaneCore/Safety/PathValidator.h"

#include <cstdlib>

#include <QDir>
#include <QFile>

#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Safety/SecurityError.h"

namespace halvane {

namespace {

std::optional<QString> realPath(const QString &path)
{
    char *resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return std::nullopt;
    QString result = QFile::decodeName(resolved);
    std::free(resolved);
    return result;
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
    PathGate(canonicalRoots).validate(path);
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
