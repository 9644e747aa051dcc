#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace halvane {

// The path-safety rules, prepared once for a batch of checks: the allowed folders in
// canonical form and the home folder's protected places in both spellings. A walk that
// already knows an entry's canonical path (its folder's canonical path plus its name) checks
// it without a single system call. Thread-safe to use once made.
class PathGate final
{
public:
    // canonicalRoots as made by PathValidator::canonicalizeRoots; absent means unconfined,
    // empty admits nothing.
    explicit PathGate(std::optional<QStringList> canonicalRoots);

    // Resolves the path's links, then applies the rules. Throws SecurityError.
    void validate(const QString &path) const;
    // The rules for a path whose canonical form and link flag the caller already knows.
    void validateResolved(const QString &path, const QString &canonicalPath, bool isSymbolicLink) const;
    bool isAllowedResolved(const QString &path, const QString &canonicalPath, bool isSymbolicLink) const;

private:
    bool isProtectedInHome(const QString &canonicalPath) const;

    std::optional<QStringList> m_canonicalRoots;
    QStringList m_homeSpellings;         // composed form
    QStringList m_protectedHomePlaces;   // composed form
};

} // namespace halvane
