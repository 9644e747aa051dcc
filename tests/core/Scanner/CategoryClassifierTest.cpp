/*
 * Checks CategoryClassifier, which maps a path, size and creation date to one ScanCategory, in the
 * home "/home/ada" without touching the disk. The main table shows that the rules are tried in a
 * fixed order and the first one that holds decides: trash, developer tools, browsers, messengers,
 * creative applications, logs, caches, screenshots, installers, archives in Downloads, app
 * leftovers, the size rule, and manualReview otherwise. Further tests cover folder fragments under
 * any parent, the two extension sets and the screenshot-name prefixes. A Linux test writes an XDG
 * user-dirs file into a temporary home so that HomeLayout::current() maps Linux places to the same
 * categories.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QSet>
#include <QTimeZone>

#include "HalvaneCore/Scanner/CategoryClassifier.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The classifier never touches the disk, so a made-up home is enough.
const QString home = QStringLiteral("/home/ada");
// One fixed creation date is passed to every classify call; no case in this file varies it.
const QDateTime created(QDate(2025, 6, 1), QTime(12, 0), QTimeZone::utc());
// Far below the size threshold, so the size rule never decides a case that uses this value.
constexpr qint64 smallFile = 4096;
// 100 × 1024 × 1024 bytes, the exact size at which the table expects largeFiles; one byte less
// gives manualReview.
constexpr qint64 largeFileBytes = 104857600;

// Raw values, so that a failure names the categories.
QString classifyInHome(const QString &relativePath, qint64 size = smallFile)
{
    // Joins the home, a "/" and the relative path, so "Desktop/x.png" becomes
    // "/home/ada/Desktop/x.png". The date is always created, and the fourth argument is left
    // empty.
    return ScanCategories::rawValue(
        CategoryClassifier::classify(home + QLatin1Char('/') + relativePath, size, created, std::nullopt));
}

// Converts expected values the same way as classifyInHome, so EXPECT_EQ compares two raw strings.
QString raw(ScanCategory category)
{
    return ScanCategories::rawValue(category);
}

// One table row: a path below the home, the size to report for it, and the category the classifier
// must return.
struct ClassifyCase
{
    QString relativePath;
    qint64 size;
    ScanCategory expected;
};

// Each row either meets two rules, so that their order shows, or narrowly misses one rule. For
// example, "Library/Caches/Screenshot 1.png" meets both the cache rule and the screenshot rule,
// and caches is expected because the cache rule comes first.
TEST(CategoryClassifierTest, FirstRuleThatHoldsDecides)
{
    // The trash rows show that ".Trash" matches only as a whole folder name. ".Trash-1000" and
    // "my.Trash" fall through to manualReview. Lower-case "google" does not match the "Google"
    // prefix, and "Library/Logs" without a following "/" is not treated as inside the logs folder.
    const std::vector<ClassifyCase> cases{
        // Trash: the folder itself and what lies in it, before every other rule.
        {QStringLiteral(".Trash"), smallFile, ScanCategory::trash},
        {QStringLiteral(".Trash/"), smallFile, ScanCategory::trash},
        {QStringLiteral(".Trash/old notes.txt"), smallFile, ScanCategory::trash},
        {QStringLiteral(".Trash/Library/Caches/Google/x"), smallFile, ScanCategory::trash},
        {QStringLiteral(".Trash/Screenshot 1.png"), smallFile, ScanCategory::trash},
        {QStringLiteral(".Trash-1000/files/x.txt"), smallFile, ScanCategory::manualReview},
        {QStringLiteral("Documents/my.Trash"), smallFile, ScanCategory::manualReview},
        // Developer tools before logs and caches.
        {QStringLiteral("Library/Developer/Xcode/DerivedData/App-abc/Logs/build.log"), smallFile,
         ScanCategory::developerCaches},
        // Browsers; "Google" is a plain prefix of the folder name.
        {QStringLiteral("Library/Caches/com.apple.Safari/Cache.db"), smallFile, ScanCategory::browserCaches},
        {QStringLiteral("Library/Caches/GoogleSoftwareUpdate/x"), smallFile, ScanCategory::browserCaches},
        {QStringLiteral("Library/Caches/Google/Chrome/debug.log"), smallFile, ScanCategory::browserCaches},
        {QStringLiteral("Library/Caches/google/x"), smallFile, ScanCategory::caches}, // fragments keep their case
        // Messengers, then creative applications (one of them outside Library/Caches).
        {QStringLiteral("Library/Caches/com.hnc.Discord/Cache/data_1"), smallFile, ScanCategory::messagingMedia},
        {QStringLiteral("Library/Application Support/Adobe/Common/Media Cache Files/clip.cfa"), smallFile,
         ScanCategory::caches},
        // Logs before caches and screenshots; the extension is compared in lower case.
        {QStringLiteral("Library/Caches/com.example.app/debug.log"), smallFile, ScanCategory::logs},
        {QStringLiteral("Library/Logs/x.txt"), smallFile, ScanCategory::logs},
        {QStringLiteral("Library/Logs/Screenshot 1.png"), smallFile, ScanCategory::logs},
        {QStringLiteral("Documents/server.LOG"), smallFile, ScanCategory::logs},
        {QStringLiteral("Library/Logs"), smallFile, ScanCategory::manualReview}, // the folder has no "/" after it
        // Caches before screenshots and installers.
        {QStringLiteral("Library/Caches/Screenshot 1.png"), smallFile, ScanCategory::caches},
        {QStringLiteral("Library/Caches/com.example.app/update.dmg"), smallFile, ScanCategory::caches},
        // Screenshots: the name's prefix, letter case included.
        {QStringLiteral("Desktop/Screenshot 2024-01-01.png"), smallFile, ScanCategory::screenshots},
        {QStringLiteral("Desktop/screenshot.png"), smallFile, ScanCategory::manualReview},
        {QStringLiteral("Desktop/screenshot.png"), largeFileBytes, ScanCategory::largeFiles},
        {QStringLiteral("Downloads/Screenshot pack.zip"), smallFile, ScanCategory::screenshots},
        {QStringLiteral("Library/Application Support/App/Screenshot.png"), smallFile, ScanCategory::screenshots},
        {QStringLiteral("Screenshots/holiday.png"), smallFile, ScanCategory::manualReview}, // folder name does not count
        // Installers wherever they lie, extension in any case.
        {QStringLiteral("Documents/setup.DMG"), smallFile, ScanCategory::oldDownloads},
        {QStringLiteral("Library/Application Support/App/update.pkg"), smallFile, ScanCategory::oldDownloads},
        {QStringLiteral("Documents/dmg"), smallFile, ScanCategory::manualReview},
        {QStringLiteral("Documents/.dmg"), smallFile, ScanCategory::manualReview}, // a hidden name, no extension
        {QStringLiteral("Documents/setup.dmg.txt"), smallFile, ScanCategory::manualReview},
        // Non-ASCII extensions are lower-cased for real: KELVIN SIGN lower-cases to "k",
        // LONG S only case-folds to "s".
        {QStringLiteral("Documents/tool.p\u212Ag"), smallFile, ScanCategory::oldDownloads},
        {QStringLiteral("Documents/disk.i\u017Fo"), smallFile, ScanCategory::manualReview},
        // Archives only under "/Downloads/".
        {QStringLiteral("Downloads/photos.zip"), smallFile, ScanCategory::oldDownloads},
        {QStringLiteral("Downloads/Project/src.tar.GZ"), smallFile, ScanCategory::oldDownloads},
        {QStringLiteral("Documents/photos.zip"), smallFile, ScanCategory::manualReview},
        {QStringLiteral("Documents/photos.zip"), largeFileBytes, ScanCategory::largeFiles},
        {QStringLiteral("MyDownloads/photos.zip"), smallFile, ScanCategory::manualReview},
        {QStringLiteral("Library/Application Support/App/backup.zip"), smallFile, ScanCategory::appLeftovers},
        // App leftovers, whatever their size or extension.
        {QStringLiteral("Library/Application Support/App/settings.plist"), smallFile, ScanCategory::appLeftovers},
        {QStringLiteral("Library/Containers/com.example.app/Data/db.sqlite"), largeFileBytes,
         ScanCategory::appLeftovers},
        // The size rule last, at exactly 100 MiB.
        {QStringLiteral("Movies/film.mov"), largeFileBytes, ScanCategory::largeFiles},
        {QStringLiteral("Movies/film.mov"), largeFileBytes - 1, ScanCategory::manualReview},
        {QStringLiteral("Movies/film.mov"), 0, ScanCategory::manualReview},
    };
    // The loop does not stop at the first failure, so every failing row is reported in one run.
    for (const ClassifyCase &testCase : cases) {
        // The size goes into the trace because some paths, such as "Desktop/screenshot.png",
        // appear twice with different sizes and expect different categories.
        SCOPED_TRACE(testCase.relativePath.toStdString() + " size " + std::to_string(testCase.size));
        // At smallFile a row that no rule claims ends in manualReview. At largeFileBytes the same
        // row ends in largeFiles, as the "photos.zip" pair in Documents shows.
        EXPECT_EQ(classifyInHome(testCase.relativePath, testCase.size), raw(testCase.expected));
    }
}

// A folder fragment and the category that any file below it must get.
struct FragmentCase
{
    const char *fragment;
    ScanCategory expected;
};

// Each fragment must decide the category wherever it sits in the path, and must win over every
// later rule.
TEST(CategoryClassifierTest, EveryFolderFragmentGivesItsCategoryUnderAnyParent)
{
    // "Library/Application Support/Adobe/..." shows that one caches fragment lies outside
    // Library/Caches.
    const std::vector<FragmentCase> cases{
        {"Library/Developer/Xcode/DerivedData", ScanCategory::developerCaches},
        {"Library/Developer/Xcode/Archives", ScanCategory::developerCaches},
        {"Library/Developer/CoreSimulator/Caches", ScanCategory::developerCaches},
        {"Library/Caches/Google", ScanCategory::browserCaches},
        {"Library/Caches/com.apple.Safari", ScanCategory::browserCaches},
        {"Library/Caches/company.thebrowser.Browser", ScanCategory::browserCaches},
        {"Library/Caches/org.mozilla.firefox", ScanCategory::browserCaches},
        {"Library/Caches/com.brave.Browser", ScanCategory::browserCaches},
        {"Library/Caches/BraveSoftware", ScanCategory::browserCaches},
        {"Library/Caches/com.microsoft.edgemac", ScanCategory::browserCaches},
        {"Library/Caches/com.tinyspeck.slackmacgap", ScanCategory::messagingMedia},
        {"Library/Caches/ru.keepcoder.Telegram", ScanCategory::messagingMedia},
        {"Library/Caches/net.whatsapp.WhatsApp", ScanCategory::messagingMedia},
        {"Library/Caches/com.hnc.Discord", ScanCategory::messagingMedia},
        {"Library/Caches/com.microsoft.teams2", ScanCategory::messagingMedia},
        {"Library/Caches/ms-teams", ScanCategory::messagingMedia},
        {"Library/Caches/Adobe", ScanCategory::caches},
        {"Library/Application Support/Adobe/Common/Media Cache Files", ScanCategory::caches},
        {"Library/Caches/com.apple.FinalCut", ScanCategory::caches},
        {"Library/Caches/com.figma.Desktop", ScanCategory::caches},
        {"Library/Caches/com.bohemiancoding.sketch3", ScanCategory::caches},
        {"Library/Caches/blender", ScanCategory::caches},
        {"Library/Caches/com.canva.CanvaDesktop", ScanCategory::caches},
    };
    // The file's name and size would match every later rule.
    for (const char *parent : {"/home/ada/", "/mnt/backup/ada/", "/"}) {
        // Tries every fragment under three parents: the home, a path outside any home, and the
        // filesystem root.
        for (const FragmentCase &testCase : cases) {
            // "Screenshot 1.zip.log" at 100 MiB would meet the screenshot, logs and size rules.
            // The expected category can only come from the fragment being checked before all of
            // them.
            const QString path = QString::fromUtf8(parent) + QString::fromUtf8(testCase.fragment)
                + QStringLiteral("/Screenshot 1.zip.log");
            SCOPED_TRACE(path.toStdString());
            // No layout argument is passed here, unlike in the Linux test, so these fragments
            // match under "/mnt/backup/ada/" and "/" as well as under the home.
            EXPECT_EQ(raw(CategoryClassifier::classify(path, largeFileBytes, created, std::nullopt)),
                      raw(testCase.expected));
        }
    }
}

// Installers are matched in any folder, but archives only under Downloads. Both are matched in any
// letter case.
TEST(CategoryClassifierTest, InstallersAnywhereAndArchivesInDownloadsAreOldDownloadsInAnyCase)
{
    // The installers are placed on the Desktop to show that their location plays no part.
    for (const char *extension : {"dmg", "pkg", "iso", "appinstaller", "DMG", "Pkg", "ISO", "AppInstaller"}) {
        SCOPED_TRACE(extension);
        EXPECT_EQ(classifyInHome(QStringLiteral("Desktop/file.") + QString::fromLatin1(extension)),
                  raw(ScanCategory::oldDownloads));
    }
    // Each archive is tried in both folders. Downloads gives oldDownloads, and the Desktop at
    // smallFile falls through to manualReview.
    for (const char *extension : {"zip", "tar", "gz", "tgz", "bz2", "xz", "7z", "rar", "ZIP", "Tgz", "BZ2", "RAR"}) {
        SCOPED_TRACE(extension);
        const QString name = QStringLiteral("file.") + QString::fromLatin1(extension);
        // The archive cases in the first test show that this rule needs a "Downloads" folder of
        // exactly that name. "MyDownloads" does not match.
        EXPECT_EQ(classifyInHome(QStringLiteral("Downloads/") + name), raw(ScanCategory::oldDownloads));
        EXPECT_EQ(classifyInHome(QStringLiteral("Desktop/") + name), raw(ScanCategory::manualReview));
    }
}

// The extension sets hold only lower-case entries. Upper-case extensions such as "DMG" are matched
// only because the classifier lower-cases a name's extension before looking it up.
TEST(CategoryClassifierTest, ExtensionSetsAreLowerCase)
{
    EXPECT_EQ(CategoryClassifier::installerExtensions(),
              (QSet<QString>{QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("iso"),
                             QStringLiteral("appinstaller")}));
    EXPECT_EQ(CategoryClassifier::archiveExtensions(),
              (QSet<QString>{QStringLiteral("zip"), QStringLiteral("tar"), QStringLiteral("gz"), QStringLiteral("tgz"),
                             QStringLiteral("bz2"), QStringLiteral("xz"), QStringLiteral("7z"),
                             QStringLiteral("rar")}));
    // The test expects two calls to return the same object, not two equal sets built afresh.
    EXPECT_EQ(&CategoryClassifier::installerExtensions(), &CategoryClassifier::installerExtensions());
}

// A file name and whether isScreenshot must accept it.
struct ScreenshotCase
{
    QString name;
    bool expected;
};

// The name must begin with one of the known prefixes, spelled exactly, with matching letter case
// and the exact apostrophe character.
TEST(CategoryClassifierTest, ScreenshotNamesStartWithAKnownPrefixLetterCaseIncluded)
{
    // The rejected rows differ from an accepted prefix only in letter case, a leading space or
    // word, a plain apostrophe, or an unaccented letter. An empty name is also rejected.
    const std::vector<ScreenshotCase> cases{
        {QStringLiteral("Screen Shot 2019-05-01 at 10.00.00.png"), true},
        {QStringLiteral("Screenshot 2024-01-01 at 09.41.12.png"), true},
        {QStringLiteral("Capture d\u2019\u00e9cran 2024-01-01 \u00e0 09.41.12.png"), true},
        {QStringLiteral("Bildschirmfoto 2024-01-01 um 09.41.12.png"), true},
        {QStringLiteral("\u30b9\u30af\u30ea\u30fc\u30f3\u30b7\u30e7\u30c3\u30c8 2024-01-01 9.41.12.png"), true},
        {QStringLiteral("\uc2a4\ud06c\ub9b0\uc0f7 2024-01-01 \uc624\uc804 9.41.12.png"), true},
        {QStringLiteral("\u622a\u5c4f2024-01-01 09.41.12.png"), true},
        {QStringLiteral("\u87a2\u5e55\u622a\u5716 2024-01-01 \u4e0a\u53489.41.12.png"), true},
        {QStringLiteral("Captura de pantalla 2024-01-01 a las 9.41.12.png"), true},
        {QStringLiteral("CleanShot 2024-01-01 at 09.41.12@2x.png"), true},
        {QStringLiteral("Shot_0001.png"), true},
        // Only the exact spelling at the very start counts.
        {QStringLiteral("Capture d'\u00e9cran 2024-01-01.png"), false}, // ASCII apostrophe
        {QStringLiteral("Capture d\u2019ecran 2024-01-01.png"), false},
        {QStringLiteral("screenshot.png"), false},
        {QStringLiteral("ScreenShot 1.png"), false},
        {QStringLiteral("SCREENSHOT.png"), false},
        {QStringLiteral("My Screenshot.png"), false},
        {QStringLiteral(" Screenshot.png"), false},
        {QStringLiteral("Shot 1.png"), false},
        {QStringLiteral("cleanshot.png"), false},
        {QString(), false},
    };
    // Each name is checked in three ways: alone, with a misleading location, and through the full
    // classify path.
    for (const ScreenshotCase &testCase : cases) {
        SCOPED_TRACE(testCase.name.toStdString());
        // Checks the name with no location given.
        EXPECT_EQ(CategoryClassifier::isScreenshot(testCase.name), testCase.expected);
        // The location is not consulted.
        EXPECT_EQ(CategoryClassifier::isScreenshot(testCase.name, QStringLiteral("/home/ada/Screenshot/Screenshot")),
                  testCase.expected);
        // Placed on the Desktop at smallFile, a name is classified as screenshots exactly when
        // isScreenshot accepts it. The empty name becomes "Desktop/" and is not classified as
        // screenshots.
        EXPECT_EQ(classifyInHome(QStringLiteral("Desktop/") + testCase.name) == raw(ScanCategory::screenshots),
                  testCase.expected);
    }
}

} // namespace
} // namespace halvane

namespace halvane {
namespace {

// The same rules on a Linux home: each place the rules name is also found where Linux keeps
// it, as the home and system layout says (the XDG folders of the test's home).
TEST(CategoryClassifierLinuxTest, LinuxPlacesGiveTheCategoriesOfTheirDesignedCounterparts)
{
    // A temporary home on disk, because the layout is read from its files rather than from the
    // fixed "/home/ada".
    testing::TemporaryHome linuxHome;
    // A download folder of another name, as a French desktop names it.
    linuxHome.makeFolder(QStringLiteral("T\u00e9l\u00e9chargements"));
    // Moves the XDG download folder to the folder created just above. The archive case under that
    // name then expects oldDownloads, and the same archive under Documents expects manualReview.
    linuxHome.makeFile(QStringLiteral(".config/user-dirs.dirs"),
                       QStringLiteral("XDG_DOWNLOAD_DIR=\"$HOME/T\u00e9l\u00e9chargements\"\n").toUtf8());
    // Taken after the folder and the user-dirs file exist, so the layout can see the renamed
    // download folder.
    const HomeLayout layout = HomeLayout::current();
    // ".cache/Screenshot 1.png" expects caches, so the cache rule comes before screenshots here
    // too. ".cache2/x" expects manualReview, so ".cache" must be a whole folder name. Under
    // ".var/app/<id>" only cache and data are recognised; config, or the app folder itself, gives
    // manualReview.
    const std::vector<ClassifyCase> cases{
        {QStringLiteral(".cache/thumbnails/normal/3f.png"), smallFile, ScanCategory::caches},
        {QStringLiteral(".cache/fontconfig"), smallFile, ScanCategory::caches},
        {QStringLiteral(".cache/stray.db"), smallFile, ScanCategory::caches},
        {QStringLiteral(".cache/Screenshot 1.png"), smallFile, ScanCategory::caches},
        {QStringLiteral(".cache/mozilla/firefox/p/cache2/e"), smallFile, ScanCategory::browserCaches},
        {QStringLiteral(".cache/google-chrome"), smallFile, ScanCategory::browserCaches},
        {QStringLiteral(".cache/BraveSoftware/x"), smallFile, ScanCategory::browserCaches},
        {QStringLiteral(".cache/discord/Cache/data_1"), smallFile, ScanCategory::messagingMedia},
        {QStringLiteral(".cache/pip/http/x"), smallFile, ScanCategory::developerCaches},
        {QStringLiteral(".cache/JetBrains/IdeaIC2024.1/x.log"), smallFile, ScanCategory::developerCaches},
        {QStringLiteral(".cache/go-build"), smallFile, ScanCategory::developerCaches},
        {QStringLiteral(".cache/app/logs/today.txt"), smallFile, ScanCategory::logs},
        {QStringLiteral(".cache/app/debug.log"), smallFile, ScanCategory::logs},
        {QStringLiteral(".local/state/wireplumber/logs/x.txt"), smallFile, ScanCategory::logs},
        {QStringLiteral(".local/state/app/log/x"), smallFile, ScanCategory::logs},
        {QStringLiteral(".local/state/app/history"), smallFile, ScanCategory::appLeftovers},
        {QStringLiteral(".local/share/SomeApp/data.db"), smallFile, ScanCategory::appLeftovers},
        {QStringLiteral(".local/share/TelegramDesktop/tdata/user_data/media/1"), smallFile, ScanCategory::messagingMedia},
        {QStringLiteral(".local/share/Trash/files/x.txt"), smallFile, ScanCategory::trash},
        {QStringLiteral(".var/app/org.mozilla.firefox/cache/x"), smallFile, ScanCategory::browserCaches},
        {QStringLiteral(".var/app/com.slack.Slack/cache/x"), smallFile, ScanCategory::messagingMedia},
        {QStringLiteral(".var/app/org.gimp.GIMP/cache/x"), smallFile, ScanCategory::caches},
        {QStringLiteral(".var/app/org.gimp.GIMP/data/x"), smallFile, ScanCategory::appLeftovers},
        {QStringLiteral(".var/app/org.gimp.GIMP/config/x"), smallFile, ScanCategory::manualReview},
        {QStringLiteral(".var/app/org.gimp.GIMP"), smallFile, ScanCategory::manualReview},
        {QStringLiteral("T\u00e9l\u00e9chargements/source.tar.gz"), smallFile, ScanCategory::oldDownloads},
        {QStringLiteral("Documents/source.tar.gz"), smallFile, ScanCategory::manualReview},
        {QStringLiteral(".cache2/x"), smallFile, ScanCategory::manualReview},
        {QStringLiteral(".config/app/settings.ini"), smallFile, ScanCategory::manualReview},
    };
    // The rows rely on the file layout created above, so they share one temporary home.
    for (const ClassifyCase &testCase : cases) {
        SCOPED_TRACE(testCase.relativePath.toStdString());
        // filePath gives the absolute path inside the temporary home. The layout is passed as a
        // fifth argument, unlike in the tests above.
        EXPECT_EQ(raw(CategoryClassifier::classify(linuxHome.filePath(testCase.relativePath), testCase.size, created,
                                                   std::nullopt, layout)),
                  raw(testCase.expected));
    }
}

} // namespace
} // namespace halvane
