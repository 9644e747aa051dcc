/*
 * Thin entry points over PathGate. Each call canonicalizes the allowed folders when they are given
 * raw, builds a fresh gate and lets it throw SecurityError. The boolean forms turn that refusal
 * into false.
 */
#include "HalvaneCore/Safety/PathValidator.h"

#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Safety/SecurityError.h"

namespace halvane {

namespace {

// An absent list stays absent and an empty one stays empty.
std::optional<QStringList> canonicalized(const std::optional<QStringList> &allowedRoots)
{
    if (!allowedRoots)
        return std::nullopt;
    return PathGate::canonicalizeRoots(*allowedRoots);
}

} // namespace

void PathValidator::validatePath(const QString &path, const std::optional<QStringList> &allowedRoots)
{
    validatePathWithCanonicalRoots(path, canonicalized(allowedRoots));
}

void PathValidator::validatePathWithCanonicalRoots(const QString &path,
                                                   const std::optional<QStringList> &canonicalRoots)
{
    // A new gate is built on every call, so nothing carries over from one call to the next.
    PathGate(canonicalRoots).validate(path);
}

QStringList PathValidator::canonicalizeRoots(const QStringList &roots)
{
    return PathGate::canonicalizeRoots(roots);
}

bool PathValidator::isPathAllowed(const QString &path, const std::optional<QStringList> &allowedRoots)
{
    return isPathAllowedFast(path, canonicalized(allowedRoots));
}

bool PathValidator::isPathAllowedFast(const QString &path, const std::optional<QStringList> &canonicalRoots)
{
    // Only SecurityError becomes false; any other exception passes through to the caller
    // unchanged.
    try {
        validatePathWithCanonicalRoots(path, canonicalRoots);
        return true;
    } catch (const SecurityError &) {
        return false;
    }
}

} // namespace halvane
