/*
 * Writes a user-dirs.dirs file into a temporary home and checks how StandardFolders resolves each
 * XDG entry. $HOME is expanded, and an entry that names the home folder itself, with or without a
 * trailing slash, counts as not set and gives std::nullopt. HomeFolder must follow the temporary
 * home, and the cache folder is expected at .cache under it.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/StandardFolders.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

TEST(StandardFoldersTest, ReadsTheUserDirsAndCountsTheHomeFolderAsNotSet)
{
    testing::TemporaryHome home;
    home.makeFile(QStringLiteral(".config/user-dirs.dirs"),
                  "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/\"\n"
                  "XDG_DESKTOP_DIR=\"$HOME\"\n"
                  "XDG_PICTURES_DIR=\"$HOME/Media/Pictures\"\n");

    EXPECT_EQ(HomeFolder::path(), home.path());
    EXPECT_EQ(StandardFolders::downloads(), home.filePath(QStringLiteral("Téléchargements")));
    EXPECT_EQ(StandardFolders::documents(), std::nullopt);
    EXPECT_EQ(StandardFolders::desktop(), std::nullopt);
    EXPECT_EQ(StandardFolders::pictures(), home.filePath(QStringLiteral("Media/Pictures")));
    EXPECT_EQ(StandardFolders::caches(), home.filePath(QStringLiteral(".cache")));
}

} // namespace
} // namespace halvane
