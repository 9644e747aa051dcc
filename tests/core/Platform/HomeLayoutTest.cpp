/*
 * Checks how HomeLayout maps a designed home path such as ~/Library/Caches to a folder on disk.
 * The designed folder wins when it exists, else an existing Linux counterpart, else the designed
 * path. The XDG base folders are read from the environment, and user-dirs.dirs entries act as
 * counterparts. Each case uses a fresh TemporaryHome and builds only the folders it needs.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Platform/HomeLayout.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

struct ResolveCase
{
    const char *label;
    // The folders are made before HomeLayout::current() is called, so the resolve call sees them.
    QStringList existing; // folders made in the home first
    QString asked;
    QString expected; // relative to the home, or absolute
};

TEST(HomeLayoutTest, ResolvesADesignedFolderToItselfElseToItsLinuxCounterpart)
{
    const std::vector<ResolveCase> cases{
        {"designed folder present", {"Library/Caches", ".cache"}, "~/Library/Caches", "Library/Caches"},
        {"only the XDG cache folder", {".cache"}, "~/Library/Caches", ".cache"},
        {"a folder inside the place", {".cache/thumbnails"}, "~/Library/Caches/thumbnails", ".cache/thumbnails"},
        {"logs live in the state folder", {".local/state"}, "~/Library/Logs", ".local/state"},
        {"application data", {".local/share/Adobe"}, "~/Library/Application Support/Adobe", ".local/share/Adobe"},
        {"neither exists: the designed one", {}, "~/Library/Caches", "Library/Caches"},
        {"a folder still to be made in the counterpart", {".cache"}, "~/Library/Caches/new/deeper",
         ".cache/new/deeper"},
        {"a folder still to be made in the designed place", {"Library/Caches", ".cache"},
         "~/Library/Caches/new", "Library/Caches/new"},
        {"a folder still to be made where no place is", {}, "~/Library/Caches/new", "Library/Caches/new"},
        {"standardized", {"Downloads"}, "~/Downloads/./", "Downloads"},
        {"no place of the table", {"Music"}, "~/Music", "Music"},
        {"the home itself", {}, "~", ""},
        {"an absolute path", {}, "/tmp", "/tmp"},
    };
    for (const ResolveCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        testing::TemporaryHome home;
        for (const QString &folder : testCase.existing)
            home.makeFolder(folder);
        // An absolute expectation is kept as is, an empty one means the home folder, and anything
        // else is taken as relative to the home.
        const QString expected = testCase.expected.startsWith(QLatin1Char('/')) ? testCase.expected
                                 : testCase.expected.isEmpty()                  ? home.path()
                                                                                : home.filePath(testCase.expected);
        EXPECT_EQ(HomeLayout::current().resolve(testCase.asked), expected);
    }
}

TEST(HomeLayoutTest, ReadsTheBaseFoldersFromTheEnvironment)
{
    testing::TemporaryHome home;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("elsewhere/cache"))));
    // A relative XDG value is ignored, and the default under the home is used instead.
    qputenv("XDG_STATE_HOME", "relative/state"); // not absolute: the default applies
    const HomeLayout layout = HomeLayout::current();
    EXPECT_EQ(layout.cacheHome(), home.filePath(QStringLiteral("elsewhere/cache")));
    EXPECT_EQ(layout.stateHome(), home.filePath(QStringLiteral(".local/state")));
    EXPECT_EQ(layout.linuxPaths(HomeLayout::Place::userCaches), QStringList{layout.cacheHome()});
    EXPECT_EQ(layout.designedPath(HomeLayout::Place::userCaches), home.filePath(QStringLiteral("Library/Caches")));
    // allPaths lists the designed path first, then the Linux paths.
    EXPECT_EQ(layout.allPaths(HomeLayout::Place::logs),
              (QStringList{home.filePath(QStringLiteral("Library/Logs")), layout.stateHome()}));
}

// A user-dirs folder of another name is the counterpart of the designed one, also for a
// folder inside it that is still to be made.
TEST(HomeLayoutTest, AUserDirOfAnotherNameTakesTheDesignedFoldersPlace)
{
    testing::TemporaryHome home;
    // The user-dirs entry names the pictures folder Bilder, so ~/Pictures and every path under it
    // resolve into Bilder, even Screenshots, which does not exist.
    home.makeFile(QStringLiteral(".config/user-dirs.dirs"), "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    home.makeFolder(QStringLiteral("Bilder/Urlaub"));
    const HomeLayout layout = HomeLayout::current();
    EXPECT_EQ(layout.resolve(QStringLiteral("~/Pictures")), home.filePath(QStringLiteral("Bilder")));
    EXPECT_EQ(layout.resolve(QStringLiteral("~/Pictures/Urlaub")), home.filePath(QStringLiteral("Bilder/Urlaub")));
    EXPECT_EQ(layout.resolve(QStringLiteral("~/Pictures/Screenshots")),
              home.filePath(QStringLiteral("Bilder/Screenshots")));
}

} // namespace
} // namespace halvane
