/*
 * Tests OpenedFolder and FileMove. Folders are opened by two strategies, and both refuse a
 * symbolic link anywhere on an absolute path, while openResolved follows links first. A move takes
 * its item through a source opened once, so renaming the source folder or putting an impostor at
 * its old path afterwards does not redirect it. The item goes into an opened destination without
 * replacing anything there, and names are asked from a callback until one is free.
 */
#include <cerrno>
#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "HalvaneCore/Platform/FileMove.h"
#include "HalvaneCore/Platform/OpenedFolder.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

using Opener = std::function<OpenedFolder(const QString &)>;

// One row of the opening table; expectedError is the errno the opener must throw, or 0 when the
// folder must open.
struct OpenCase
{
    const char *label;
    QString relativePath;
    int expectedError; // 0: opens
};

TEST(OpenedFolderTest, OpensOnlyAPathWithoutLinksEitherWay)
{
    testing::TemporaryHome home;
    home.makeFolder(QStringLiteral("Real/Inner"));
    QFile::link(home.filePath(QStringLiteral("Real")), home.filePath(QStringLiteral("Link")));
    // The home path is canonicalized so that the only links on each tested path are the ones made
    // here.
    const QString root = QFileInfo(home.path()).canonicalFilePath();
    const std::vector<OpenCase> cases{
        {"a plain folder", QStringLiteral("Real/Inner"), 0},
        {"a link on the way", QStringLiteral("Link/Inner"), ELOOP},
        {"a link at the end", QStringLiteral("Link"), ELOOP},
        {"nothing there", QStringLiteral("Real/Missing"), ENOENT},
    };
    const std::vector<std::pair<const char *, Opener>> openers{
        {"at once", &OpenedFolder::openWithoutLinks},
        {"step by step", &OpenedFolder::openWithoutLinksStepByStep},
    };
    // Both openers must give the same outcome for every case.
    for (const auto &[openerLabel, open] : openers) {
        for (const OpenCase &testCase : cases) {
            SCOPED_TRACE(std::string(openerLabel) + ": " + testCase.label);
            const QString path = root + QLatin1Char('/') + testCase.relativePath;
            try {
                // A thrown PlatformError skips the success checks and compares its code instead,
                // so a row expecting 0 fails there if the open throws.
                const OpenedFolder folder = open(path);
                EXPECT_EQ(testCase.expectedError, 0);
                EXPECT_TRUE(folder.isOpen());
                EXPECT_EQ(folder.path(), path);
            } catch (const PlatformError &error) {
                EXPECT_EQ(error.code(), testCase.expectedError) << error.description().toStdString();
            }
        }
        // Both openers also refuse a relative path.
        EXPECT_THROW(open(QStringLiteral("relative/path")), PlatformError);
    }
    // Resolving first is how a caller reaches a folder through a link it trusts.
    EXPECT_EQ(OpenedFolder::openResolved(home.filePath(QStringLiteral("Link/Inner"))).path(),
              root + QStringLiteral("/Real/Inner"));
}

TEST(FileMoveTest, MovesFromTheFolderAsOpenedNeverReplacing)
{
    testing::TemporaryHome home;
    const QString item = home.makeFile(QStringLiteral("From/report.pdf"), "report");
    home.makeFile(QStringLiteral("To/report.pdf"), "taken");
    home.makeFile(QStringLiteral("To/report (1).pdf"), "taken too");

    const FileMove::Source source = FileMove::openSource(item);
    EXPECT_TRUE(source.isRegularFile);
    // Size 6 is the byte length of "report".
    EXPECT_EQ(source.size, 6);
    const OpenedFolder destination = OpenedFolder::openResolved(home.filePath(QStringLiteral("To")));
    // The folder is renamed after it was opened: the move still takes the item from it, and
    // a new folder at the old path is not touched.
    ASSERT_TRUE(QDir().rename(home.filePath(QStringLiteral("From")), home.filePath(QStringLiteral("Renamed"))));
    home.makeFile(QStringLiteral("From/report.pdf"), "impostor");

    // report.pdf is already taken in To, so a move that never replaces returns false and touches
    // neither file.
    EXPECT_FALSE(FileMove::moveNoReplace(source, destination, QStringLiteral("report.pdf")));
    // Attempt 0 asks for the plain name, then "report (1).pdf", then "report (2).pdf". The first
    // two are taken, so the item lands under the third.
    const QString name = FileMove::moveUnderFreeName(source, destination, [](qint64 attempt) {
        return attempt == 0 ? QStringLiteral("report.pdf") : QStringLiteral("report (%1).pdf").arg(attempt);
    });

    EXPECT_EQ(name, QStringLiteral("report (2).pdf"));
    QFile moved(home.filePath(QStringLiteral("To/report (2).pdf")));
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("report"));
    // The item left the renamed folder it was opened in, while the impostor at the old path stays
    // put.
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Renamed/report.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("From/report.pdf"))));
    QFile taken(home.filePath(QStringLiteral("To/report.pdf")));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("taken"));
}

TEST(FileMoveTest, ALinkIsMovedAsItselfAndAMissingItemIsAnError)
{
    testing::TemporaryHome home;
    const QString target = home.makeFile(QStringLiteral("Target/data.bin"), "data");
    const QString link = home.filePath(QStringLiteral("From/shortcut"));
    home.makeFolder(QStringLiteral("From"));
    ASSERT_TRUE(QFile::link(target, link));

    const FileMove::Source source = FileMove::openSource(link);
    // The link is opened as itself, not as the regular file it points to.
    EXPECT_TRUE(source.isSymbolicLink);
    EXPECT_FALSE(source.isRegularFile);
    EXPECT_TRUE(FileMove::moveNoReplace(source, OpenedFolder::openResolved(home.makeFolder(QStringLiteral("To"))),
                                        QStringLiteral("shortcut")));
    EXPECT_TRUE(QFileInfo(home.filePath(QStringLiteral("To/shortcut"))).isSymLink());
    // Moving the link leaves the file it points to where it was.
    EXPECT_TRUE(QFileInfo::exists(target));

    try {
        FileMove::openSource(home.filePath(QStringLiteral("From/missing")));
        ADD_FAILURE() << "a missing item opened";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.code(), ENOENT);
    }
    // Even the root, which exists, is refused as a source.
    EXPECT_THROW(FileMove::openSource(QStringLiteral("/")), PlatformError);
}

} // namespace
} // namespace halvane
