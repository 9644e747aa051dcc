/*
 * Builds the gate's refusals through named factories that fix which payload fields each kind
 * fills, and renders each kind as one fixed English sentence. The fields a kind does not use stay
 * empty, so equality over all three fields compares only what that kind carries.
 */
#include "HalvaneCore/Safety/SecurityError.h"

namespace halvane {

// The one-path cases keep their payload in m_path; only the symbolic-link case has a
// second path.
SecurityError::SecurityError(Kind kind, QString path, QString canonicalPath)
    : m_kind(kind)
    , m_path(std::move(path))
    , m_canonicalPath(std::move(canonicalPath))
{
}

// The canonical path, not the path as given, is what ends up in the path field.
SecurityError SecurityError::protectedPath(QString canonicalPath)
{
    return SecurityError(Kind::protectedPath, std::move(canonicalPath), {});
}

SecurityError SecurityError::pathTraversalAttempt(QString path)
{
    return SecurityError(Kind::pathTraversalAttempt, std::move(path), {});
}

SecurityError SecurityError::symlinkEscapesAllowedBoundary(QString path, QString canonicalPath)
{
    return SecurityError(Kind::symlinkEscapesAllowedBoundary, std::move(path), std::move(canonicalPath));
}

// These two kinds carry no path, so any two such errors of the same kind compare equal.
SecurityError SecurityError::emptyPath()
{
    return SecurityError(Kind::emptyPath, {}, {});
}

SecurityError SecurityError::permanentDeletionForbidden()
{
    return SecurityError(Kind::permanentDeletionForbidden, {}, {});
}

QString SecurityError::description() const
{
    // Plain concatenation: a path may hold '%' and must never be read as a placeholder.
    switch (m_kind) {
    case Kind::protectedPath:
        return QStringLiteral("Operation denied: '") + m_path
            + QStringLiteral("' is a protected system or personal identity path.");
    case Kind::pathTraversalAttempt:
        return QStringLiteral("Operation denied: Path traversal sequence detected in '") + m_path
            + QStringLiteral("'.");
    case Kind::symlinkEscapesAllowedBoundary:
        return QStringLiteral("Operation denied: Symlink '") + m_path + QStringLiteral("' resolves to '")
            + m_canonicalPath + QStringLiteral("' outside allowed folders.");
    case Kind::emptyPath:
        return QStringLiteral("Operation denied: File path is empty.");
    case Kind::permanentDeletionForbidden:
        return QStringLiteral(
            "Operation denied: Permanent file deletion is strictly forbidden; all deletions must use Trash.");
    }
    // Reached only for a value outside the enumerators, since every listed case returns; it yields
    // an empty text.
    return {};
}

} // namespace halvane
