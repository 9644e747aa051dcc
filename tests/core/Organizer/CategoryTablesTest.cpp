/*
 * Tests the static tables FolderOrganizerEngine uses to name categories. A file's category comes
 * from its lower-case extension, and only image extensions also look at the file name. A word
 * matches a name only as a whole token, optionally in a plural form. A folder is named by the
 * first word list its name matches, and otherwise by what it directly holds. The functions are
 * called directly with literal inputs; only the folder case needs real files, which it creates in
 * a temporary home.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QFile>

#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// An extension as the caller passes it, the file name it came from, and the category expected.
struct ExtensionCase
{
    const char *extension;
    const char *filename;
    const char *expected;
};

// "backup.tar.gz" is decided by "gz" alone, since the extension is passed separately from the
// name. "markdown" is not in the table, although "md" is. "screenshot.screenshot" stays "Other"
// because its extension is not an image, whatever its name says.
TEST(CategoryTablesTest, TheExtensionDecidesAndOnlyImagesLookAtTheName)
{
    const std::vector<ExtensionCase> cases{
        {"pdf", "a.pdf", "Documents/PDFs"},
        {"docx", "a.docx", "Documents/Text & Notes"},
        {"md", "a.md", "Documents/Text & Notes"},
        {"markdown", "a.markdown", "Other"},
        {"csv", "a.csv", "Documents/Spreadsheets"},
        {"numbers", "a.numbers", "Documents/Spreadsheets"},
        {"key", "a.key", "Documents/Presentations"},
        {"heic", "IMG_1.heic", "Media/Images"},
        {"png", "Screen Shot 2024-01-05 at 10.00.00.png", "Media/Screenshots"},
        {"svg", "my_screenshot.svg", "Media/Screenshots"},
        {"png", "screen-shot.png", "Media/Images"},
        {"mov", "a.mov", "Media/Videos"},
        {"m4v", "a.m4v", "Media/Videos"},
        {"aiff", "a.aiff", "Media/Audio"},
        {"gz", "backup.tar.gz", "Archives"},
        {"7z", "a.7z", "Archives"},
        {"iso", "a.iso", "Installers"},
        {"h", "a.h", "Development/Source Code"},
        {"yaml", "a.yaml", "Development/Source Code"},
        // Compared exactly: callers lower-case the extension first.
        {"PDF", "a.PDF", "Other"},
        {"", "Makefile", "Other"},
        {"screenshot", "screenshot.screenshot", "Other"},
    };
    // The trace names the file name, so a failure shows which case broke.
    for (const ExtensionCase &testCase : cases) {
        SCOPED_TRACE(testCase.filename);
        EXPECT_EQ(FolderOrganizerEngine::defaultCategoryNameForExtension(QString::fromUtf8(testCase.extension),
                                                                         QString::fromUtf8(testCase.filename)),
                  QString::fromUtf8(testCase.expected));
    }
}

// A name, the words to look for in it, and whether any of them should match.
struct WordCase
{
    const char *name;
    QStringList words;
    bool expected;
};

// Names split at non-letters (such as "_", "-", "." and blanks) and where a lower-case letter
// meets an upper-case one, but not between two upper-case letters. Digits stay in the token. A
// token matches a word exactly, or the word plus "s" or "es", never "ss".
TEST(CategoryTablesTest, AWordMatchesAsAWholeTokenAlsoInPluralForm)
{
    // Word lists shared by several cases below.
    const QStringList project{QStringLiteral("project")};
    const QStringList app{QStringLiteral("app")};
    const QStringList photo{QStringLiteral("photo")};
    const std::vector<WordCase> cases{
        {"MyProjects", project, true},             // camel case splits, then the plural
        {"Vacation_Photos", photo, true},          // "_" separates
        {"Photos2023", photo, false},              // digits join the token
        {"Photography", photo, false},             // only whole tokens
        {"Party", {QStringLiteral("art")}, false},
        {"iOSApp", app, false},                    // "i" and "osapp": an upper case after an upper case does not split
        {"HTMLParser", {QStringLiteral("parser")}, false},
        {"my-app.v2", app, true},
        {"Classes", {QStringLiteral("class")}, true},       // "es"
        {"Boxs", {QStringLiteral("box")}, true},            // "s" after any word
        {"Appss", app, false},
        {"PROJECT", project, true},                // lower-cased before the split into tokens
        {"ÉtudeNotes", {QStringLiteral("note")}, true},     // letters beyond ASCII are letters
        {"写真 photo", photo, true},
        {"", photo, false},
    };
    for (const WordCase &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(FolderOrganizerEngine::nameHasWord(QString::fromUtf8(testCase.name), testCase.words), testCase.expected);
    }
}

// What the folder test passes as a location: nothing, the real folder, or a path that does not
// exist.
enum class Location { none, existing, missing };

// A folder name, the files to create inside it, what location to pass, and the category expected.
struct FolderCase
{
    const char *name;
    QStringList contents; // created inside the folder
    Location location;    // what is passed as the folder's location
    const char *expected;
};

// Word lists are tried in a fixed order: development, media, installers, archives, documents. So
// "app-backups" is a project although "backup" also matches. With no word match, a code file, a
// hidden ".git" or a marker in any case makes a project even beside a picture. Pictures alone make
// media, and anything else, an unlistable path or no location gives documents.
TEST(CategoryTablesTest, AFolderIsNamedByTheFirstWordListItsNameMatchesElseByWhatItHolds)
{
    testing::TemporaryHome home;
    const std::vector<FolderCase> cases{
        // The lists in their order: the first that matches decides.
        {"app-backups", {}, Location::none, "Development/Projects"},
        {"Music Setup", {}, Location::none, "Media/Folders"},
        {"Setup Backup", {}, Location::none, "Installers/Folders"},
        {"Old Backups", {}, Location::none, "Archives/Folders"},
        {"Classes", {}, Location::none, "Documents/Folders"},
        // No word: the names inside decide, code before pictures, whatever the order.
        {"Stuff A", {QStringLiteral("cover.png"), QStringLiteral("main.py")}, Location::existing, "Development/Projects"},
        {"Stuff B", {QStringLiteral("IMG_0001.JPG")}, Location::existing, "Media/Folders"},
        {"Stuff C", {QStringLiteral(".git/HEAD")}, Location::existing, "Development/Projects"},
        {"Stuff D", {QStringLiteral("Package.JSON")}, Location::existing, "Development/Projects"},
        {"Stuff E", {QStringLiteral("notes.txt")}, Location::existing, "Documents/Folders"},
        {"Stuff F", {}, Location::missing, "Documents/Folders"}, // cannot be listed
        {"Stuff G", {QStringLiteral("clip.mp4")}, Location::none, "Documents/Folders"},
    };
    for (const FolderCase &testCase : cases) {
        const QString name = QString::fromUtf8(testCase.name);
        SCOPED_TRACE(testCase.name);
        // The folder is made even for the missing and none cases; the missing case points at a
        // sibling path that never exists.
        home.makeFolder(name);
        for (const QString &content : testCase.contents)
            home.makeFile(name + QLatin1Char('/') + content, "x");
        std::optional<QString> location;
        if (testCase.location == Location::existing)
            location = home.filePath(name);
        else if (testCase.location == Location::missing)
            location = home.filePath(name + QStringLiteral(" (missing)"));
        // Words come from the name alone, and contents from the location only when one is given,
        // so "Stuff G" ignores its clip.mp4.
        EXPECT_EQ(FolderOrganizerEngine::defaultCategoryNameForFolder(name, location), QString::fromUtf8(testCase.expected));
    }
}

} // namespace
} // namespace halvane
