#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace halvane {

// The one gate that decides whether the system may move an item to the Trash or elsewhere.
// Rules without state; safe on any thread. Refusals throw SecurityError.
//
// Allowed folders: absent means no confinement (the cleanup, duplicate and uninstaller
// screens pass none); a list confines to its folders, and an empty list admits nothing.
class PathValidator final
{
public:
    PathValidator() = delete;

    static const QStringList &protectedSystemPrefixes();
    static const QStringList &protectedHomeRelativePaths();
    static const QStringList &versionControlFolderNames();

    // Canonicalizes the allowed folders on every call, then applies the gate.
    static void validatePath(const QString &path, const std::optional<QStringList> &allowedRoots);
    // The gate itself, with folders already brought to canonical form by canonicalizeRoots.
    static void validatePathWithCanonicalRoots(const QString &path,
                                               const std::optional<QStringList> &canonicalRoots);
    // Each folder with its symbolic links resolved and its path standardized, in order.
    static QStringList canonicalizeRoots(const QStringList &roots);

    static bool isPathAllowed(const QString &path, const std::optional<QStringList> &allowedRoots);
    static bool isPathAllowedFast(const QString &path, const std::optional<QStringList> &canonicalRoots);

    // Symbolic links resolved (as far as the path exists; the rest is appended as given),
    // then standardized: repeated separators and "." collapsed, ".." resolved, no trailing
    // separator.
    static QString canonicalPath(const QString &path);
};

} // namespace halvane
