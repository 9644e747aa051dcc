#pragma once

#include <optional>

#include <QHash>
#include <QString>
#include <QStringView>
#include <QStringList>

namespace halvane {

// The path-safety rules and their data, prepared once for a batch of checks: the allowed
// folders in canonical form and the home folder's protected places in both spellings. A
// walk that already knows an entry's canonical path (its folder's canonical path plus its
// name) checks it without a single system call. Thread-safe to use once made.
//
// The rules, in the order in which the first that fires decides: an empty path; a "." or
// ".." component (traversal); a protected system place (the designed ones and their Linux
// counterparts from the home and system layout, mounted volumes included); the private
// system areas, whose temporary folders are admitted only inside an allowed folder given
// explicitly (a home kept there is the user's); the home folder itself and its protected
// places (secrets, mail, configuration); a version-control folder; confinement to the
// allowed folders. Absent allowed folders confine nothing; an empty list admits nothing.
class PathGate final
{
public:
    // The fixed lists the rules use.
    static const QStringList &protectedSystemPrefixes();
    static const QStringList &protectedHomeRelativePaths();
    static const QStringList &versionControlFolderNames();

    // Each folder with its symbolic links resolved and its path standardized, in order.
    static QStringList canonicalizeRoots(const QStringList &roots);

    // canonicalRoots as made by canonicalizeRoots; absent means unconfined.
    explicit PathGate(std::optional<QStringList> canonicalRoots);

    // Resolves the path's links, then applies the rules. Throws SecurityError.
    void validate(const QString &path) const;
    // The rules for a path whose canonical form and link flag the caller already knows.
    void validateResolved(const QString &path, const QString &canonicalPath, bool isSymbolicLink) const;
    // For a walked entry: the canonical path the walk knows, or, for a symbolic link (whose
    // target the walk does not know), resolved here.
    bool allowsWalkedEntry(const QString &path, const QString &knownCanonicalPath, bool isSymbolicLink) const;

    // What the rules say of every entry of one folder, decided once for the folder: a walk
    // meets a folder's entries one after another, and the rules for an entry follow from
    // its folder's verdict and its own name. One walk keeps one (not shared across threads).
    class FolderVerdicts final
    {
    private:
        friend class PathGate;
        struct Verdict
        {
            bool slow = true;         // the full rules for every entry (private areas, unusual text)
            bool refusedAll = false;  // the folder itself lies in a protected place
            bool confinedAll = false; // the folder lies inside an allowed folder (or none confines)
            const QStringList *refusedNames = nullptr; // entries that are protected places themselves
            const QStringList *rootNames = nullptr;    // entries that are allowed folders themselves
        };
        // A walk comes back to a folder after each of its subfolders: the last few verdicts.
        QHash<QString, Verdict> verdicts;
        // The folder of the last entry: its entries share one string, so its text need not
        // be compared, nor hashed, again.
        QString lastFolder;
        const Verdict *last = nullptr;
    };
    // For a walked entry, by its folder's canonical path and its name (and, for a symbolic
    // link, whose target the walk does not know, the link resolved here), with the folder's
    // verdict kept in verdicts between entries.
    bool allowsWalkedEntry(const QString &path, const QString &canonicalFolder, QStringView name, bool isSymbolicLink,
                           FolderVerdicts &verdicts) const;

private:
    void checkResolved(const QString &path, const QString &canonicalPath, bool isSymbolicLink) const;
    FolderVerdicts::Verdict verdictOn(const QString &canonicalFolder) const;
    bool isProtectedInHome(const QString &canonicalPath) const;
    // Homes are compared in composed form: canonically equivalent spellings name one folder.
    static QString composed(const QString &canonicalPath);

    std::optional<QStringList> m_canonicalRoots;
    QStringList m_homeSpellings;         // composed form
    QStringList m_protectedHomePlaces;   // composed form
    // Protected places and allowed folders by the folder that holds them, for walks.
    QHash<QString, QStringList> m_protectedEntries;
    QHash<QString, QStringList> m_rootEntries;
};

} // namespace halvane
