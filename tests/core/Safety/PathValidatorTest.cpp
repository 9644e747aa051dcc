/*
 * Tests PathValidator, which refuses operations on empty, traversing, system, private, home-secret
 * and version-control paths and confines the rest to a list of allowed folders. It also tests
 * PathGate's per-walk decisions and SecurityError's messages and equality. The main fixture builds
 * a real tree under a temporary home that is reached through a symbolic link. It has links that
 * point out of, into and nowhere from the allowed Downloads folder, and HOME is set to the link.
 * Each table row goes through four entry points: throwing and boolean, each with raw or
 * pre-canonicalized folders, and all four must agree. Outcomes are compared as optional
 * SecurityError values, so a refusal must match both its kind and the path it reports.
 */
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Safety/PathValidator.h"
#include "HalvaneCore/Safety/SecurityError.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {

// Failure messages show the sentence, which names the case and its payload.
static void PrintTo(const SecurityError &error, std::ostream *stream)
{
    *stream << error.description().toStdString();
}

namespace {

using Outcome = std::optional<SecurityError>; // absent: accepted

// Runs a validation and turns a thrown SecurityError into a value, so a test can compare the exact
// error with EXPECT_EQ. Any other exception escapes and fails the test.
Outcome outcomeOf(const std::function<void()> &validation)
{
    try {
        validation();
        return std::nullopt;
    } catch (const SecurityError &error) {
        return error;
    }
}

// Creates the link with the POSIX call, so the target is stored exactly as given and a relative
// target resolves from the link's own folder. An ASSERT inside a void helper returns only from the
// helper, so SetUp carries on after a failed link, though the failure is still recorded.
void makeLink(const QString &target, const QString &link)
{
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
        << link.toStdString();
}

// Absent and empty are kept as two separate values because the validator treats them differently,
// as the rows near the end of the table show.
const std::optional<QStringList> noFolders = std::nullopt;
const std::optional<QStringList> emptyList = QStringList{};

// Shorthands for the two errors used most in the table. The path passed in is the one the
// validator is expected to report, which is often the resolved form rather than the input.
SecurityError protectedPath(const QString &path) { return SecurityError::protectedPath(path); }
SecurityError traversal(const QString &path) { return SecurityError::pathTraversalAttempt(path); }

// A home reached through a symbolic link, with real links around the allowed folder:
//   base/home                 the home folder; HOME is base/home-link, a link to it
//   base/home/Downloads       the usual allowed folder, holding links out of and into it
//   base/elsewhere            outside the home
class PathValidatorTest : public ::testing::Test
{
protected:
    // All expected paths are built from this resolved base. They therefore match the fully
    // resolved paths the validator reports, even when the temporary folder itself lies behind a
    // link.
    void SetUp() override
    {
        // Resolved by Qt, independently of the code under test.
        base = QFileInfo(temporaryHome.path()).canonicalFilePath();
        ASSERT_FALSE(base.isEmpty());
        // Where temporary folders live under /var or /private, the whole fixture would be refused
        // before any other rule is reached, so the test stops instead of giving misleading
        // results.
        ASSERT_FALSE(base.startsWith(QLatin1String("/var/")) || base.startsWith(QLatin1String("/private/")))
            << "the fixture must not lie in an area the rules always refuse: " << base.toStdString();
        home = base + QStringLiteral("/home");
        homeLink = base + QStringLiteral("/home-link");
        downloads = home + QStringLiteral("/Downloads");
        // Near-miss names such as Downloads2, .sshbackup, MailExport and .gitignore sit next to
        // the protected ones, to check that matching is done on whole components. Names with
        // non-ASCII letters, spaces, '#' and '%' check that no step alters them.
        const QStringList files{
            QStringLiteral("home/Downloads/x.zip"),
            QStringLiteral("home/Downloads/sub/y.txt"),
            QStringLiteral("home/Downloads/Ünïcode café #1 100%.txt"),
            QStringLiteral("home/Downloads2/x"),
            QStringLiteral("home/Documents/x"),
            QStringLiteral("home/.ssh/config"),
            QStringLiteral("home/.sshbackup"),
            QStringLiteral("home/Library/Mail/x"),
            QStringLiteral("home/Library/MailExport"),
            QStringLiteral("home/Code/app/.git/config"),
            QStringLiteral("home/Code/app/.hg/store"),
            QStringLiteral("home/Code/app/.gitignore"),
            QStringLiteral("home/Téléchargements #2 50%/ünï.txt"),
            QStringLiteral("elsewhere/x"),
        };
        for (const QString &file : files)
            temporaryHome.makeFile(file);
        // HOME will name this link, so the home rules must match both the link spelling and the
        // resolved home.
        makeLink(home, homeLink);
        // escape-link points from Downloads to a file in Documents. escape-folder-link points to a
        // folder outside the home.
        makeLink(home + QStringLiteral("/Documents/x"), downloads + QStringLiteral("/escape-link"));
        makeLink(base + QStringLiteral("/elsewhere"), downloads + QStringLiteral("/escape-folder-link"));
        // These two targets are relative: inner-link stays inside Downloads and ssh-link climbs to
        // home/.ssh, so each must be resolved from the link's folder.
        makeLink(QStringLiteral("sub/y.txt"), downloads + QStringLiteral("/inner-link"));
        makeLink(QStringLiteral("../.ssh"), downloads + QStringLiteral("/ssh-link"));
        // repo-link reaches a .git folder, which must still be refused once resolved.
        makeLink(home + QStringLiteral("/Code/app/.git"), downloads + QStringLiteral("/repo-link"));
        // The target is never created, so this link dangles.
        makeLink(base + QStringLiteral("/nowhere"), downloads + QStringLiteral("/dangling-link"));
        // TemporaryHome puts the original HOME back when it goes.
        qputenv("HOME", QFile::encodeName(homeLink));
    }

    testing::TemporaryHome temporaryHome;
    // The resolved temporary root. home, homeLink and downloads are all derived from it.
    QString base;
    QString home;
    // The spelling that HOME is set to.
    QString homeLink;
    QString downloads;
};

// One row: the path as given, the allowed folders (absent for none), and the expected refusal, or
// nullopt for acceptance.
struct ValidationCase
{
    QString path;
    std::optional<QStringList> allowedRoots;
    Outcome expected;
};

TEST_F(PathValidatorTest, AppliesTheRulesInOrderAndBothFormsAgree)
{
    const QString dl = downloads;
    const QStringList onlyDownloads{dl};
    // The Downloads folder spelled through the home link. It is used to check that links in the
    // folder spelling and in the path spelling resolve to the same place.
    const QString linkDownloads = homeLink + QStringLiteral("/Downloads");
    // A name with non-ASCII letters, spaces, '#' and '%', which must pass through resolution
    // unchanged.
    const QString unusual = dl + QStringLiteral("/Ünïcode café #1 100%.txt");
    // A second folder with an unusual name. Allowing it alone must not admit files in Downloads.
    const QString unusualFolder = home + QStringLiteral("/Téléchargements #2 50%");

    // Rows are grouped in the order the validator applies its rules, so a path that breaks several
    // rules is reported by the first one. For example, dl/sub/../x.zip is traversal even though it
    // lies in Downloads. Reported paths are normalized and resolved: /etc//passwd/ becomes
    // /etc/passwd. When the path itself names a link that leaves the folders, it is a link escape.
    // A link among its parent folders, as in escape-folder-link/x, is resolved first and then
    // refused by confinement.
    const std::vector<ValidationCase> cases{
        // Empty and traversal: tested on the text as given, before anything is resolved.
        {QString(), noFolders, SecurityError::emptyPath()},
        {QString(), onlyDownloads, SecurityError::emptyPath()},
        // Only a whole "." or ".." component is traversal; names may hold dots.
        {dl + QStringLiteral("/notes..txt"), noFolders, std::nullopt},
        {dl + QStringLiteral("/Wait... what.mp3"), onlyDownloads, std::nullopt},
        {dl + QStringLiteral("/..hidden/...x"), noFolders, std::nullopt},
        {dl + QStringLiteral("/sub/..."), noFolders, std::nullopt},
        {dl + QStringLiteral("/./x.zip"), noFolders, traversal(dl + QStringLiteral("/./x.zip"))},
        {dl + QStringLiteral("/sub/.."), noFolders, traversal(dl + QStringLiteral("/sub/.."))},
        {dl + QStringLiteral("/sub/."), noFolders, traversal(dl + QStringLiteral("/sub/."))},
        {dl + QStringLiteral("/sub/../x.zip"), onlyDownloads, traversal(dl + QStringLiteral("/sub/../x.zip"))},
        {QStringLiteral("/a/./b"), noFolders, traversal(QStringLiteral("/a/./b"))},
        {QStringLiteral("/a/../b"), noFolders, traversal(QStringLiteral("/a/../b"))},
        {QStringLiteral("./x"), noFolders, traversal(QStringLiteral("./x"))},
        {QStringLiteral("../x"), noFolders, traversal(QStringLiteral("../x"))},
        {QStringLiteral(".."), noFolders, traversal(QStringLiteral(".."))},
        {QStringLiteral("."), noFolders, traversal(QStringLiteral("."))},
        {QStringLiteral("/."), noFolders, traversal(QStringLiteral("/."))},

        // System paths: the prefix itself and below, never a longer name.
        {QStringLiteral("/System"), noFolders, protectedPath(QStringLiteral("/System"))},
        {QStringLiteral("/System/Library/x"), noFolders, protectedPath(QStringLiteral("/System/Library/x"))},
        {QStringLiteral("/SystemFiles/x"), noFolders, std::nullopt},
        {QStringLiteral("/usr/x"), noFolders, protectedPath(QStringLiteral("/usr/x"))},
        {QStringLiteral("/etc//passwd/"), noFolders, protectedPath(QStringLiteral("/etc/passwd"))},
        {QStringLiteral("/Applications/Safari.app"), noFolders, protectedPath(QStringLiteral("/Applications/Safari.app"))},
        {QStringLiteral("/Applications/Safari.app/Contents/x"), noFolders,
         protectedPath(QStringLiteral("/Applications/Safari.app/Contents/x"))},
        {QStringLiteral("/Applications/Utilities/x"), noFolders, protectedPath(QStringLiteral("/Applications/Utilities/x"))},
        {QStringLiteral("/Applications/Other.app"), noFolders, std::nullopt},
        {QStringLiteral("/Applications/Other.app"), QStringList{QStringLiteral("/")},
         protectedPath(QStringLiteral("/Applications/Other.app"))},

        // Private areas: temporary folders only when their folder is named.
        {QStringLiteral("/var/folders/xy/T/x"), noFolders, protectedPath(QStringLiteral("/var/folders/xy/T/x"))},
        {QStringLiteral("/var/folders/xy/T/x"), emptyList, protectedPath(QStringLiteral("/var/folders/xy/T/x"))},
        {QStringLiteral("/var/folders/xy/T/x"), QStringList{QStringLiteral("/var/folders/xy/T")}, std::nullopt},
        {QStringLiteral("/var/folders/xy/T/x"), QStringList{QStringLiteral("/var/folders/ab/T")},
         protectedPath(QStringLiteral("/var/folders/xy/T/x"))},
        {QStringLiteral("/private/var/folders/xy/T/x"), noFolders,
         protectedPath(QStringLiteral("/private/var/folders/xy/T/x"))},
        {QStringLiteral("/private/var/folders/xy/T/x"), QStringList{QStringLiteral("/private/var/folders/xy/T")},
         std::nullopt},
        {QStringLiteral("/private/tmp/x"), noFolders, protectedPath(QStringLiteral("/private/tmp/x"))},
        {QStringLiteral("/private/tmp/x"), QStringList{QStringLiteral("/private/tmp")},
         protectedPath(QStringLiteral("/private/tmp/x"))},
        {QStringLiteral("/var/log/x"), QStringList{QStringLiteral("/var/log")}, protectedPath(QStringLiteral("/var/log/x"))},
        {QStringLiteral("/var"), noFolders, protectedPath(QStringLiteral("/var"))},
        {QStringLiteral("/variable/x"), noFolders, std::nullopt},

        // The home folder, in the spelling HOME gives (through the link) and the resolved one.
        {home, noFolders, protectedPath(home)},
        {homeLink, noFolders, protectedPath(home)},
        {homeLink + QStringLiteral("/"), noFolders, protectedPath(home)},
        {home + QStringLiteral("/.ssh/config"), noFolders, protectedPath(home + QStringLiteral("/.ssh/config"))},
        {homeLink + QStringLiteral("/.ssh/config"), noFolders, protectedPath(home + QStringLiteral("/.ssh/config"))},
        {homeLink + QStringLiteral("//.ssh"), noFolders, protectedPath(home + QStringLiteral("/.ssh"))},
        {home + QStringLiteral("/Library/Mail/x"), noFolders, protectedPath(home + QStringLiteral("/Library/Mail/x"))},
        {homeLink + QStringLiteral("/Library/Mail/x"), noFolders, protectedPath(home + QStringLiteral("/Library/Mail/x"))},
        {homeLink + QStringLiteral("/Pictures/Photos Library.photoslibrary/db"), noFolders,
         protectedPath(home + QStringLiteral("/Pictures/Photos Library.photoslibrary/db"))},
        {home + QStringLiteral("/.sshbackup"), noFolders, std::nullopt},
        {homeLink + QStringLiteral("/.sshbackup"), noFolders, std::nullopt},
        {home + QStringLiteral("/Library/MailExport"), noFolders, std::nullopt},
        {homeLink + QStringLiteral("/Library/MailExport"), noFolders, std::nullopt},
        // A link inside an allowed folder does not open a way to a protected one.
        {dl + QStringLiteral("/ssh-link"), onlyDownloads, protectedPath(home + QStringLiteral("/.ssh"))},

        // Version control, on the resolved path; a name that merely starts alike passes.
        {home + QStringLiteral("/Code/app/.git/config"), noFolders,
         protectedPath(home + QStringLiteral("/Code/app/.git/config"))},
        {home + QStringLiteral("/Code/app/.hg"), noFolders, protectedPath(home + QStringLiteral("/Code/app/.hg"))},
        {home + QStringLiteral("/Code/app/.svn"), noFolders, protectedPath(home + QStringLiteral("/Code/app/.svn"))},
        {home + QStringLiteral("/Code/app/.gitignore"), noFolders, std::nullopt},
        {dl + QStringLiteral("/repo-link"), noFolders, protectedPath(home + QStringLiteral("/Code/app/.git"))},

        // Confinement to the allowed folders.
        {dl, onlyDownloads, std::nullopt},
        {dl + QStringLiteral("/"), onlyDownloads, std::nullopt},
        {dl + QStringLiteral("/x.zip"), onlyDownloads, std::nullopt},
        {dl + QStringLiteral("/not-yet/there.zip"), onlyDownloads, std::nullopt},
        {unusual, onlyDownloads, std::nullopt},
        {home + QStringLiteral("/Documents/x"), onlyDownloads, protectedPath(home + QStringLiteral("/Documents/x"))},
        {home + QStringLiteral("/Downloads2/x"), onlyDownloads, protectedPath(home + QStringLiteral("/Downloads2/x"))},
        {dl + QStringLiteral("/inner-link"), onlyDownloads, std::nullopt},
        {dl + QStringLiteral("/escape-link"), onlyDownloads,
         SecurityError::symlinkEscapesAllowedBoundary(dl + QStringLiteral("/escape-link"),
                                                      home + QStringLiteral("/Documents/x"))},
        {dl + QStringLiteral("/escape-folder-link/"), onlyDownloads,
         SecurityError::symlinkEscapesAllowedBoundary(dl + QStringLiteral("/escape-folder-link/"),
                                                      base + QStringLiteral("/elsewhere"))},
        {dl + QStringLiteral("/escape-folder-link/x"), onlyDownloads, protectedPath(base + QStringLiteral("/elsewhere/x"))},
        {dl + QStringLiteral("/dangling-link"), onlyDownloads, std::nullopt},
        // Folders are resolved like items: a folder and an item named through the home link
        // meet in the same place.
        {linkDownloads + QStringLiteral("/x.zip"), onlyDownloads, std::nullopt},
        {dl + QStringLiteral("/x.zip"), QStringList{linkDownloads}, std::nullopt},
        {unusualFolder + QStringLiteral("/ünï.txt"), QStringList{unusualFolder}, std::nullopt},
        {unusual, QStringList{unusualFolder, dl}, std::nullopt},
        {unusual, QStringList{unusualFolder}, protectedPath(unusual)},
        // The root as a folder admits only itself, and no rule refuses the root itself.
        {QStringLiteral("/"), QStringList{QStringLiteral("/")}, std::nullopt},
        {QStringLiteral("/"), noFolders, std::nullopt},
        {dl + QStringLiteral("/x.zip"), QStringList{QStringLiteral("/")}, protectedPath(dl + QStringLiteral("/x.zip"))},
        // An empty folder name is no folder at all.
        {dl + QStringLiteral("/x.zip"), QStringList{QString()}, protectedPath(dl + QStringLiteral("/x.zip"))},

        // No list means no confinement; an empty list admits nothing.
        {dl + QStringLiteral("/x.zip"), noFolders, std::nullopt},
        {base + QStringLiteral("/elsewhere/x"), noFolders, std::nullopt},
        {dl + QStringLiteral("/escape-link"), noFolders, std::nullopt},
        {dl + QStringLiteral("/x.zip"), emptyList, protectedPath(dl + QStringLiteral("/x.zip"))},
        {dl, emptyList, protectedPath(dl)},
        {dl + QStringLiteral("/escape-link"), emptyList,
         SecurityError::symlinkEscapesAllowedBoundary(dl + QStringLiteral("/escape-link"),
                                                      home + QStringLiteral("/Documents/x"))},
        {dl + QStringLiteral("/inner-link"), emptyList,
         SecurityError::symlinkEscapesAllowedBoundary(dl + QStringLiteral("/inner-link"),
                                                      dl + QStringLiteral("/sub/y.txt"))},
        {dl + QStringLiteral("/dangling-link"), emptyList,
         SecurityError::symlinkEscapesAllowedBoundary(dl + QStringLiteral("/dangling-link"),
                                                      dl + QStringLiteral("/dangling-link"))},
    };

    for (const ValidationCase &testCase : cases) {
        // Names the row in any failure message: its path, then its folders in brackets, or "no
        // folders" when the list is absent, so an empty list shows as "[]".
        SCOPED_TRACE(testCase.path.toStdString() + " with "
                     + (testCase.allowedRoots ? "[" + testCase.allowedRoots->join(QStringLiteral(", ")).toStdString() + "]"
                                              : std::string("no folders")));
        // The throwing form with raw folders, which the validator resolves itself.
        const Outcome outcome = outcomeOf([&] { PathValidator::validatePath(testCase.path, testCase.allowedRoots); });
        EXPECT_EQ(outcome, testCase.expected);

        // Folders are canonicalized only when a list is given. An absent list stays absent rather
        // than becoming empty, since the two mean different things.
        std::optional<QStringList> canonicalRoots;
        if (testCase.allowedRoots)
            canonicalRoots = PathValidator::canonicalizeRoots(*testCase.allowedRoots);
        // The same row with pre-resolved folders must give the same error, so resolving the
        // folders up front changes no outcome.
        EXPECT_EQ(outcomeOf([&] { PathValidator::validatePathWithCanonicalRoots(testCase.path, canonicalRoots); }),
                  testCase.expected);
        // Both boolean forms must accept exactly the rows that expect no error.
        EXPECT_EQ(PathValidator::isPathAllowed(testCase.path, testCase.allowedRoots), !testCase.expected.has_value());
        EXPECT_EQ(PathValidator::isPathAllowedFast(testCase.path, canonicalRoots), !testCase.expected.has_value());
    }
}

// Order and count are kept. Each folder is resolved through links as far as its path exists, and
// the rest is kept as written: escape-folder-link/not/there becomes base/elsewhere/not/there. A
// link to a file resolves to that file, and a dangling link is left in place together with what
// follows it. Duplicate and trailing slashes are dropped, the root stays "/", and a folder that
// does not exist is kept unchanged, unusual letters included.
TEST_F(PathValidatorTest, CanonicalizesFoldersInOrderResolvingLinksAsFarAsTheyExist)
{
    const QStringList roots{
        homeLink + QStringLiteral("/Downloads/"),
        homeLink + QStringLiteral("//Downloads/escape-folder-link/not/there"),
        downloads + QStringLiteral("/inner-link"),
        downloads + QStringLiteral("/dangling-link/below"),
        QStringLiteral("/"),
        QStringLiteral("/no such folder/Ünï #%"),
    };
    const QStringList expected{
        downloads,
        base + QStringLiteral("/elsewhere/not/there"),
        downloads + QStringLiteral("/sub/y.txt"),
        downloads + QStringLiteral("/dangling-link/below"),
        QStringLiteral("/"),
        QStringLiteral("/no such folder/Ünï #%"),
    };
    EXPECT_EQ(PathValidator::canonicalizeRoots(roots), expected);
    // An empty list gives an empty list.
    EXPECT_EQ(PathValidator::canonicalizeRoots({}), QStringList());
}

TEST_F(PathValidatorTest, HomeRulesMatchEquivalentSpellingsButConfinementMatchesExactly)
{
    // The same name composed and decomposed: on this file system, two different folders.
    const QString composed = base + QStringLiteral("/Caf\u00e9");
    // Both names are built from escapes so that the two spellings stay distinct in the source
    // text.
    const QString decomposed = base + QStringLiteral("/Cafe\u0301");
    ASSERT_TRUE(QDir().mkpath(composed));
    ASSERT_TRUE(QDir().mkpath(decomposed));
    // HOME names the composed spelling. Every check below uses only the decomposed one.
    qputenv("HOME", QFile::encodeName(composed));

    // A secret below the home, and the home itself, are both refused when spelled the other way.
    EXPECT_EQ(outcomeOf([&] { PathValidator::validatePath(decomposed + QStringLiteral("/.ssh/id"), noFolders); }),
              Outcome(protectedPath(decomposed + QStringLiteral("/.ssh/id"))));
    EXPECT_EQ(outcomeOf([&] { PathValidator::validatePath(decomposed, noFolders); }), Outcome(protectedPath(decomposed)));
    // Admitting the other spelling would admit a folder nobody named.
    EXPECT_EQ(outcomeOf([&] { PathValidator::validatePath(decomposed + QStringLiteral("/x"), QStringList{base + QStringLiteral("/elsewhere"), composed}); }),
              Outcome(protectedPath(decomposed + QStringLiteral("/x"))));
}

// A path and whether isPathAllowed should accept it when no folder list is given.
struct LinuxPlaceCase
{
    QString path; // "~" stands for the home
    bool allowed;
};

// The Linux counterparts of the designed protections, on a home kept in a private area as
// image-based systems keep it (/var/home/<user>).
TEST(PathValidatorLinuxTest, GuardsLinuxSystemPlacesVolumesAndSecretsAndAdmitsAHomeUnderVar)
{
    testing::TemporaryHome temporaryHome; // puts HOME back when it goes
    // A home under /var: the general refusal of /var must give way for this user's home only,
    // while /var/home itself and other users' homes stay refused.
    const QString home = QStringLiteral("/var/home/someone");
    qputenv("HOME", QFile::encodeName(home));
    // Near misses such as /mediafiles and /libraries must pass, which shows that system prefixes
    // match whole components. Inside the home, the cache and Trash folders pass, while keyrings,
    // wallets, certificate stores, password stores, mail and browser profiles are refused.
    const std::vector<LinuxPlaceCase> cases{
        {QStringLiteral("~/Downloads/x.zip"), true},
        {QStringLiteral("~/.cache/thumbnails"), true},
        {QStringLiteral("~"), false},
        {QStringLiteral("/var/home/other/x"), false},
        {QStringLiteral("/var/home"), false},
        {QStringLiteral("/var/lib/x"), false},
        {QStringLiteral("~/.local/share/keyrings/login.keyring"), false},
        {QStringLiteral("~/.local/share/kwalletd/kdewallet.kwl"), false},
        {QStringLiteral("~/.pki/nssdb/cert9.db"), false},
        {QStringLiteral("~/.password-store/mail.gpg"), false},
        {QStringLiteral("~/.thunderbird/profile/Mail"), false},
        {QStringLiteral("~/.local/share/evolution/mail/x"), false},
        {QStringLiteral("~/.mozilla/firefox/logins.json"), false},
        {QStringLiteral("~/.local/share/Trash/files/x"), true},
        {QStringLiteral("/media/usb/x"), false},
        {QStringLiteral("/mnt/backup/x"), false},
        {QStringLiteral("/run/media/someone/disk/x"), false},
        {QStringLiteral("/boot/vmlinuz"), false},
        {QStringLiteral("/root/x"), false},
        {QStringLiteral("/lib/x"), false},
        {QStringLiteral("/lib64/x"), false},
        {QStringLiteral("/snap/x"), false},
        {QStringLiteral("/srv/x"), false},
        {QStringLiteral("/proc/1/x"), false},
        {QStringLiteral("/sys/x"), false},
        {QStringLiteral("/mediafiles/x"), true},
        {QStringLiteral("/libraries/x"), true},
    };
    for (const LinuxPlaceCase &testCase : cases) {
        QString path = testCase.path;
        // Only the leading '~' is replaced with the home.
        if (path.startsWith(u'~'))
            path.replace(0, 1, home);
        SCOPED_TRACE(path.toStdString());
        // Only the boolean form is checked, and there is no folder list.
        EXPECT_EQ(PathValidator::isPathAllowed(path, noFolders), testCase.allowed);
    }
}

// A walk decides on each entry from its folder's verdict and its name; that must agree with
// the full rules for every entry, whatever folder it lies in.
TEST_F(PathValidatorTest, AWalksFolderVerdictsAgreeWithTheFullRules)
{
    // Folders sit at, below and beside each protected area, including the root and /etcetera, a
    // name that only starts like /etc.
    const QStringList folders{home, downloads, downloads + QStringLiteral("/sub"), home + QStringLiteral("/.ssh"),
                              home + QStringLiteral("/Library"), home + QStringLiteral("/Code/app"),
                              home + QStringLiteral("/Code/app/.git"), base, QStringLiteral("/"), QStringLiteral("/usr"),
                              QStringLiteral("/var"), QStringLiteral("/var/folders/x"), QStringLiteral("/etcetera"),
                              home + QStringLiteral("/Téléchargements #2 50%")};
    // Entry names that are protected in some folders and harmless in others, plus a decomposed
    // accent, so each folder's verdict is tested against names that change the outcome.
    const QStringList names{QStringLiteral("x.zip"), QStringLiteral(".ssh"), QStringLiteral(".git"),
                            QStringLiteral(".gitignore"), QStringLiteral("Downloads"), QStringLiteral("Mail"),
                            QStringLiteral("Keychains"), QStringLiteral("usr"), QStringLiteral("var"),
                            QStringLiteral("home"), QStringLiteral("config"), QStringLiteral("ünï.txt"),
                            QStringLiteral("Caf\u0065\u0301")};
    // Each confinement mode is tried in turn: none, Downloads only, the home only, and an empty
    // list.
    for (const std::optional<QStringList> &roots :
         {std::optional<QStringList>(), std::optional(QStringList{downloads}), std::optional(QStringList{home}),
          std::optional(QStringList())}) {
        // One gate per mode, with its folders canonicalized once through PathGate.
        const PathGate gate(roots ? std::optional(PathGate::canonicalizeRoots(*roots)) : std::nullopt);
        // One verdict store is passed to every call in this mode, so later entries are decided
        // with whatever earlier calls left in it.
        PathGate::FolderVerdicts verdicts;
        for (const QString &folder : folders) {
            for (const QString &name : names) {
                // Avoids a doubled slash under the root: "/" and "usr" give "/usr".
                const QString path = folder == QLatin1String("/") ? folder + name : folder + u'/' + name;
                SCOPED_TRACE(path.toStdString());
                // The form that decides from the folder, the name and the shared verdicts must
                // match the form that is given the whole path in place of the folder and no
                // verdict store.
                EXPECT_EQ(gate.allowsWalkedEntry(path, folder, name, false, verdicts),
                          gate.allowsWalkedEntry(path, path, false));
            }
        }
    }
}

// Each sentence contains the paths exactly as given, with no escaping of quotes, '%' or '#', so a
// "%1" in a path is never filled in. what() gives the same text, as the empty-path case checks.
TEST(SecurityErrorTest, DescribesEachCaseInItsFixedSentence)
{
    const QString path = QStringLiteral("/home/a/Ünï %1 #'x'.txt");
    EXPECT_EQ(SecurityError::protectedPath(path).description(),
              QStringLiteral("Operation denied: '/home/a/Ünï %1 #'x'.txt' is a protected system or personal identity path."));
    EXPECT_EQ(SecurityError::pathTraversalAttempt(path).description(),
              QStringLiteral("Operation denied: Path traversal sequence detected in '/home/a/Ünï %1 #'x'.txt'."));
    EXPECT_EQ(SecurityError::symlinkEscapesAllowedBoundary(QStringLiteral("/home/a/Downloads/link"), path).description(),
              QStringLiteral("Operation denied: Symlink '/home/a/Downloads/link' resolves to "
                             "'/home/a/Ünï %1 #'x'.txt' outside allowed folders."));
    EXPECT_EQ(SecurityError::emptyPath().description(), QStringLiteral("Operation denied: File path is empty."));
    EXPECT_EQ(SecurityError::permanentDeletionForbidden().description(),
              QStringLiteral("Operation denied: Permanent file deletion is strictly forbidden; all deletions must use "
                             "Trash."));
    EXPECT_STREQ(SecurityError::emptyPath().what(), "Operation denied: File path is empty.");
}

// Equality compares both the case and its payload. For a link escape, the order of the two paths
// matters.
TEST(SecurityErrorTest, IsEqualForTheSameCaseAndPayload)
{
    const QString a = QStringLiteral("/a");
    const QString b = QStringLiteral("/b");
    EXPECT_EQ(SecurityError::protectedPath(a), SecurityError::protectedPath(a));
    EXPECT_NE(SecurityError::protectedPath(a), SecurityError::protectedPath(b));
    EXPECT_NE(SecurityError::protectedPath(a), SecurityError::pathTraversalAttempt(a));
    EXPECT_EQ(SecurityError::symlinkEscapesAllowedBoundary(a, b), SecurityError::symlinkEscapesAllowedBoundary(a, b));
    EXPECT_NE(SecurityError::symlinkEscapesAllowedBoundary(a, b), SecurityError::symlinkEscapesAllowedBoundary(b, a));
}

} // namespace
} // namespace halvane
