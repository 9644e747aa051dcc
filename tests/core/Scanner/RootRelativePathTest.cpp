#include <gtest/gtest.h>

#include "HalvaneCore/Scanner/RootRelativePath.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

struct Case
{
    const char *root;
    const char *path;
    const char *name;
    const char *expected;
};

// Every occurrence of the scanned folder's path goes, not only the one at the front.
TEST(RootRelativePathTest, TakesEveryOccurrenceOfTheScannedFolderOut)
{
    const Case cases[] = {
        {"/home/u/Downloads", "/home/u/Downloads/a/b.txt", "b.txt", "a/b.txt"},
        {"/home/u/Downloads", "/home/u/Downloads/b.txt", "b.txt", "b.txt"},
        // The folder's path again further down, whole or across the last slash.
        {"/t/a", "/t/a/x/t/a/y", "y", "x/y"},
        {"/t/a", "/t/a/x/t/a", "a", "x"},
        {"/t/a", "/t/a/c/t/ab", "ab", "cb"},
        // Nothing left: the name.
        {"/t/a", "/t/a/t/a", "a", "a"},
        // Not below the folder at all.
        {"/t/a", "/elsewhere/f", "f", "elsewhere/f"},
        {"/t/a", "/t/a/dir/", "dir", "dir"},
    };
    for (const Case &c : cases) {
        const RootRelativePath relative(QString::fromUtf8(c.root));
        EXPECT_EQ(relative.of(QString::fromUtf8(c.path), QString::fromUtf8(c.name)), QString::fromUtf8(c.expected))
            << c.root << " " << c.path;
    }
}

} // namespace
} // namespace halvane
