/*
 * Checks FolderOrganizerEngine::determineCategory under three strategies: by file type, by
 * modification date, and by smart categories that depend on the folder being organized. The
 * fixture builds the engine over a preferences store backed by in-memory defaults and over a
 * manual clock, inside a temporary home. Paths are formed as home/folder/item. Only the date test
 * creates real files, giving them a fixed modification time. The smart test first stores one
 * learned extension name, then walks a table of folder, item and expected category.
 */
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTimeZone>

#include "HalvaneCore/Organizer/CategoryPreferencesStore.h"
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Provides a temporary home, in-memory preference defaults, a fixed clock, and an engine built on
// them.
class CategoryDeterminationTest : public ::testing::Test
{
protected:
    // Builds the folder path inside the temporary home and passes the item's full path, with the
    // folder as the organized root. byCategory is the default strategy.
    QString category(const QString &targetFolder, const QString &item, bool isDirectory,
                     OrganizationStrategy strategy = OrganizationStrategy::byCategory)
    {
        const QString folder = m_home.filePath(targetFolder);
        return m_engine.determineCategory(folder + QLatin1Char('/') + item, isDirectory, folder, strategy);
    }

    // C++ initializes members in declaration order. m_preferences uses m_defaults, and m_engine
    // uses m_preferences and m_clock, so these declarations must stay after the members they use.
    testing::TemporaryHome m_home;
    testing::InMemoryPreferencesStore m_defaults;
    // 2025-11-02 sets the fallback month that the date test expects when a file's date cannot be
    // read.
    testing::ManualClock m_clock{QDateTime(QDate(2025, 11, 2), QTime(12, 0), QTimeZone::utc())};
    CategoryPreferencesStore m_preferences{m_defaults};
    FolderOrganizerEngine m_engine{m_preferences, m_clock};
};

struct TypeCase
{
    const char *item;
    bool isDirectory;
    const char *expected;
};

TEST_F(CategoryDeterminationTest, ByFileTypeTheExtensionNamesTheFolder)
{
    // The folder name is the last extension in upper case followed by "Files", so tar.gz gives "GZ
    // Files". A file with no extension gives "No Extension", and a directory gives "Folders" even
    // when its name contains a dot. None of these items exist on disk.
    const std::vector<TypeCase> cases{
        {"report.PDF", false, "PDF Files"},
        {"photo.jpeg", false, "JPEG Files"},
        {"backup.tar.gz", false, "GZ Files"},
        {"Makefile", false, "No Extension"},
        {"Scans", true, "Folders"},
        {"Scans.v2", true, "Folders"},
    };
    for (const TypeCase &testCase : cases) {
        SCOPED_TRACE(testCase.item);
        EXPECT_EQ(category(QStringLiteral("Downloads"), QString::fromUtf8(testCase.item), testCase.isDirectory,
                           OrganizationStrategy::byType),
                  QString::fromUtf8(testCase.expected));
    }
}

TEST_F(CategoryDeterminationTest, ByDateTheModificationMonthNamesTheFolderElseTheCurrentOne)
{
    const QString report = m_home.makeFile(QStringLiteral("Downloads/report.pdf"), "r");
    const QString scans = m_home.makeFolder(QStringLiteral("Downloads/Scans"));
    // Index 0 is the access time and index 1 the modification time. Both are set to the same
    // instant.
    const timespec march15[2] = {{1710504000, 0}, {1710504000, 0}}; // 2024-03-15 12:00 UTC
    for (const QString &item : {report, scans})
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(item).constData(), march15, 0), 0);

    // The name is the year and month of the modification time, plus the English month name in
    // parentheses. Folders follow the same rule.
    EXPECT_EQ(category(QStringLiteral("Downloads"), QStringLiteral("report.pdf"), false, OrganizationStrategy::byDate),
              QStringLiteral("2024-03 (March)"));
    EXPECT_EQ(category(QStringLiteral("Downloads"), QStringLiteral("Scans"), true, OrganizationStrategy::byDate),
              QStringLiteral("2024-03 (March)"));
    // Dates that cannot be read: the clock's month.
    EXPECT_EQ(category(QStringLiteral("Downloads"), QStringLiteral("gone.pdf"), false, OrganizationStrategy::byDate),
              QStringLiteral("2025-11 (November)"));
}

struct SmartCase
{
    const char *targetFolder;
    const char *item;
    bool isDirectory;
    const char *expected;
};

// "pdf" is learned as "Invoices" throughout: only files in an ordinary folder use it.
TEST_F(CategoryDeterminationTest, BySmartCategoriesTheOrganizedFolderChoosesTheRules)
{
    // Stores "Invoices" for the extension "pdf". The rows below show where this learned name
    // applies and where the folder's own rules come first.
    ASSERT_TRUE(m_preferences.rememberPreference(QStringLiteral("pdf"), QStringLiteral("Invoices")));
    // Folder names such as MyPictures and My Photos count as picture folders, but Photography does
    // not. Media must be the whole name, so Media Files falls through to the general tables with
    // their "Media/" prefix. report.PDF in Downloads shows that the learned-name lookup ignores
    // case. A directory named pdf shows that learned names are used for files only.
    const std::vector<SmartCase> cases{
        // A picture folder: picture kinds, in the order of the rows.
        {"Pictures", "Screen Shot 2024-03-01.png", false, "Screenshots"},
        {"Pictures", "CleanShot 1.png", false, "Screenshots"},
        {"Pictures", "screenshot_logo.gif", false, "Screenshots"},
        {"Pictures", "midjourney_cat.png", false, "AI Generated"},
        {"Pictures", "DALL-E poster.png", false, "AI Generated"},
        {"Pictures", "team_logo.png", false, "Banners & Graphics"},
        {"Pictures", "IMG_1234.HEIC", false, "Photos & Pictures"},
        {"Pictures", "WhatsApp Image 2024.jpeg", false, "Photos & Pictures"},
        {"Pictures", "shot.dng", false, "Photos & Pictures"},
        {"Pictures", "icon.svg", false, "Vectors & Icons"},
        {"Pictures", "drawing.eps", false, "Vectors & Icons"},
        {"Pictures", "loading.gif", false, "GIFs & Animations"},
        {"Pictures", "report.pdf", false, "Photos & Pictures"},
        {"Pictures", "clip.mov", false, "Photos & Pictures"},
        {"Pictures", "Trip", true, "Folders"},
        {"MyPictures", "icon.svg", false, "Vectors & Icons"},
        {"My Photos", "Trip", true, "Folders"},
        // A media folder, by its exact name in any case.
        {"Media", "clip.mov", false, "Videos"},
        {"MEDIA", "song.flac", false, "Audio"},
        {"Media", "Screenshot 1.png", false, "Screenshots"},
        {"Media", "cat.webp", false, "Images"},
        {"Media", "notes.txt", false, "Other"},
        {"Media", "Holiday Photos", true, "Images"},
        {"Media", "Old Movies", true, "Videos"},
        {"Media", "Music 2020", true, "Audio"},
        {"Media", "Misc", true, "Folders"},
        // A documents folder: the tables without the "Documents/" level, no learned names.
        {"Documents", "report.pdf", false, "PDFs"},
        {"Document", "notes.txt", false, "Text & Notes"},
        {"documents", "photo.jpg", false, "Media/Images"},
        {"Documents", "Homework", true, "Folders"},
        {"Documents", "Old Backups", true, "Archives/Folders"},
        // A development folder.
        {"Dev", "report.pdf", false, "Source Code"},
        {"code", "README", false, "Source Code"},
        {"Development", "app", true, "Projects"},
        // Any other folder: the learned name first for files, the tables otherwise.
        {"Downloads", "report.PDF", false, "Invoices"},
        {"Downloads", "letter.docx", false, "Documents/Text & Notes"},
        {"Downloads", "Trip", true, "Documents/Folders"},
        {"Downloads", "pdf", true, "Documents/Folders"},
        {"Photography", "report.pdf", false, "Invoices"},
        {"Media Files", "clip.mov", false, "Media/Videos"},
    };
    // Each row is traced as "folder / item", so a failing row can be identified in the output.
    for (const SmartCase &testCase : cases) {
        SCOPED_TRACE(std::string(testCase.targetFolder) + " / " + testCase.item);
        EXPECT_EQ(category(QString::fromUtf8(testCase.targetFolder), QString::fromUtf8(testCase.item),
                           testCase.isDirectory),
                  QString::fromUtf8(testCase.expected));
    }
}

} // namespace
} // namespace halvane
