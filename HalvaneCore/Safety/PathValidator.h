#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace halvane {

// The one gate that decides whether the system may move an item to the Trash or elsewhere,
// as operations without state; safe on any thread. Refusals throw SecurityError. The rules
// and their data live in PathGate; these operations prepare a gate and apply it.
//
// Allowed folders: absent means no confinement (the cleanup, duplicate and uninstaller
// screens pass none); a list confines to its folders, and an empty list admits nothing.
class PathValidator final
{
public:
    PathValidator() = delete;

    // Canonicalizes the allowed folders on every call, then applies the gate.
    static void validatePath(const QString &path, const std::optional<QStringList> &allowedRoots);
    // The gate itself, with folders already brought to canonical form by canonicalizeRoots.
    static void validatePathWithCanonicalRoots(const QString &path,
                                               const std::optional<QStringList> &canonicalRoots);
    // Each folder with its symbolic links resolved and its path standardized, in order.
    static QStringList canonicalizeRoots(const QStringList &roots);

    static bool isPathAllowed(const QString &path, const std::optional<QStringList> &allowedRoots);
    static bool isPathAllowedFast(const QString &path, const std::optional<QStringList> &canonicalRoots);
};

} // namespace halvane
