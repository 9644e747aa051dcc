/*
 * Tests for TrashMover, which checks a path, optionally against a list of allowed folders, before
 * handing it to a Trash, and reports every refusal or failure as a TrashError. Some tests use
 * ScriptedTrash, a fake that records each path it is asked about and returns or throws whatever
 * the test scripts. Others use the real FreedesktopTrash inside a temporary home. The cases cover
 * refused and missing paths, moves of files and links, a folder swapped for a link between the
 * check and the move, long and dotted names, and user-immutable flags that are cleared and
 * restored. They also cover an empty answer from the trash and calls from several threads, which
 * must run one at a time.
 */
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Safety/SecurityError.h"
#include "HalvaneCore/Safety/TrashError.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/ImmutableItems.h"
#include "support/TemporaryHome.h"

namespace halvane {

// Lets GoogleTest print a TrashError as its numeric kind and description when an EXPECT_EQ on two
// errors fails.
void PrintTo(const TrashError &error, std::ostream *stream)
{
    *stream << "TrashError(" << int(error.kind()) << ", \"" << error.description().toStdString() << "\")";
}

namespace {

using Kind = TrashError::Kind;

// A Trash whose answer the test decides, remembering what it was asked.
class ScriptedTrash final : public Trash
{
public:
    // Records the path before answering, so a test can tell whether TrashMover reached the trash
    // at all. With no answer set it returns an empty string, which the test at the end expects
    // TrashMover to report as trashedURLMissing. Anything thrown by answer propagates into
    // TrashMover.
    QString moveToTrash(const FileMove::Source &item) override
    {
        asked.append(item.path);
        return answer ? answer(item.path) : QString();
    }
    // Stubs that return nothing and do nothing; no test here calls them on a ScriptedTrash.
    std::optional<QString> originalPathOf(const QString &) const override { return std::nullopt; }
    void forgetRestoredItem(const QString &) override {}

    // Decides the result per path and may throw to act as a failing move; asked keeps every path
    // in call order.
    std::function<QString(const QString &)> answer;
    QStringList asked;
};


// Returns the TrashError that moveToTrash throws. If the move succeeds instead, it records a
// non-fatal failure naming where the item went. It then returns an underlyingError described as
// "(no error)", so the caller's own comparison also fails rather than passing by chance.
TrashError moveExpectingError(TrashMover &mover, const QString &path, const std::optional<QStringList> &roots)
{
    try {
        const QString trashed = mover.moveToTrash(path, roots);
        ADD_FAILURE() << "moved to " << trashed.toStdString();
    } catch (const TrashError &error) {
        return error;
    }
    return TrashError(Kind::underlyingError, QStringLiteral("(no error)"));
}

class TrashMoverTest : public ::testing::Test
{
protected:
    // canonicalFilePath resolves links in the temporary home's path, which is the form the
    // expected protected-path messages are written in.
    QString canonicalHome() const { return QFileInfo(m_home.path()).canonicalFilePath(); }

    testing::TemporaryHome m_home;
    testing::ManualClock m_clock;
};

struct RefusalCase
{
    const char *label;
    QString path;
    // std::nullopt means the move is not confined to any folder.
    std::optional<QStringList> allowedRoots;
    TrashError expected;
};

TEST_F(TrashMoverTest, RefusedOrMissingItemsNeverReachTheTrash)
{
    const QString downloads = m_home.makeFolder(QStringLiteral("Downloads"));
    const QString key = m_home.makeFile(QStringLiteral(".ssh/id_ed25519"), "secret");
    const QString taxes = m_home.makeFile(QStringLiteral("Documents/taxes.pdf"), "t");
    // A link inside Downloads that points to a file outside it, and one that points to a file that
    // is never created.
    const QString escapingLink = downloads + QStringLiteral("/taxes link");
    QFile::link(taxes, escapingLink);
    const QString danglingLink = downloads + QStringLiteral("/dangling");
    QFile::link(downloads + QStringLiteral("/gone.iso"), danglingLink);
    const QString canonical = canonicalHome();
    const QStringList onlyDownloads{downloads};

    // A check refusal is expected as pathValidationFailed carrying the SecurityError's description
    // unchanged.
    const auto refused = [](const SecurityError &error) {
        return TrashError(Kind::pathValidationFailed, error.description());
    };
    // The rows expect a protected path to be refused whether or not it exists. A dot-dot path is
    // reported as given, while protected and outside-root paths are reported canonically. A
    // missing item under an allowed folder, or a link whose target is missing, gives fileNotFound
    // with the path as given.
    const std::vector<RefusalCase> cases{
        {"protected and missing", m_home.filePath(QStringLiteral(".ssh/config")), std::nullopt,
         refused(SecurityError::protectedPath(canonical + QStringLiteral("/.ssh/config")))},
        {"protected and present", key, std::nullopt,
         refused(SecurityError::protectedPath(canonical + QStringLiteral("/.ssh/id_ed25519")))},
        {"empty path", QString(), std::nullopt, refused(SecurityError::emptyPath())},
        {"a dot-dot component", downloads + QStringLiteral("/../Documents/taxes.pdf"), std::nullopt,
         refused(SecurityError::pathTraversalAttempt(downloads + QStringLiteral("/../Documents/taxes.pdf")))},
        {"a system folder", QStringLiteral("/usr/share"), std::nullopt,
         refused(SecurityError::protectedPath(QStringLiteral("/usr/share")))},
        {"outside the allowed folders", taxes, onlyDownloads,
         refused(SecurityError::protectedPath(canonical + QStringLiteral("/Documents/taxes.pdf")))},
        {"a link leading out of them", escapingLink, onlyDownloads,
         refused(SecurityError::symlinkEscapesAllowedBoundary(escapingLink,
                                                              canonical + QStringLiteral("/Documents/taxes.pdf")))},
        {"allowed but missing", downloads + QStringLiteral("/gone.zip"), onlyDownloads,
         TrashError(Kind::fileNotFound, downloads + QStringLiteral("/gone.zip"))},
        {"a link whose target is missing", danglingLink, onlyDownloads, TrashError(Kind::fileNotFound, danglingLink)},
    };
    for (const RefusalCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // A new trash and mover for each row, so asked holds only this row's calls.
        ScriptedTrash trash;
        TrashMover mover(trash);

        EXPECT_EQ(moveExpectingError(mover, testCase.path, testCase.allowedRoots), testCase.expected);
        EXPECT_EQ(trash.asked, QStringList());
    }
    // The key still holds its six bytes and the escaping link is still a link, so no refusal
    // touched the disk.
    EXPECT_EQ(QFile(key).size(), 6);
    EXPECT_TRUE(QFileInfo(escapingLink).isSymLink());

    // The sentences the screens show.
    ScriptedTrash trash;
    TrashMover mover(trash);
    // These description strings are compared word for word.
    EXPECT_EQ(moveExpectingError(mover, QString(), std::nullopt).description(),
              QStringLiteral("Safety validation failed: Operation denied: File path is empty."));
    EXPECT_EQ(moveExpectingError(mover, m_home.filePath(QStringLiteral(".ssh/config")), std::nullopt).description(),
              QStringLiteral("Safety validation failed: Operation denied: '") + canonical
                  + QStringLiteral("/.ssh/config' is a protected system or personal identity path."));
    EXPECT_EQ(moveExpectingError(mover, danglingLink, onlyDownloads).description(),
              QStringLiteral("File not found at path: ") + danglingLink);
}

TEST_F(TrashMoverTest, MovesAnAcceptedItemAndALinkAsItselfToTheTrash)
{
    FreedesktopTrash trash(m_clock);
    TrashMover mover(trash);
    const QString downloads = m_home.makeFolder(QStringLiteral("Downloads"));
    const QString installer = m_home.makeFile(QStringLiteral("Downloads/installer.dmg"), "i");
    const QString target = m_home.makeFile(QStringLiteral("Downloads/target.txt"), "t");
    const QString link = downloads + QStringLiteral("/shortcut");
    QFile::link(target, link);
    const QString unconfined = m_home.makeFile(QStringLiteral("Documents/old.txt"), "o");
    // Each accepted item lands under its own base name in the trash's files folder, because no
    // names clash here.
    const QString trashFiles = FreedesktopTrash::homeTrashPath() + QStringLiteral("/files/");

    EXPECT_EQ(mover.moveToTrash(installer, QStringList{downloads}), trashFiles + QStringLiteral("installer.dmg"));
    // The link is moved as a link: the trash holds a symbolic link named shortcut, and its target
    // stays in place.
    EXPECT_EQ(mover.moveToTrash(link, QStringList{downloads}), trashFiles + QStringLiteral("shortcut"));
    EXPECT_EQ(mover.moveToTrash(unconfined, std::nullopt), trashFiles + QStringLiteral("old.txt"));

    EXPECT_FALSE(QFileInfo::exists(installer));
    EXPECT_FALSE(QFileInfo::exists(unconfined));
    EXPECT_TRUE(FileSystem::isSymbolicLink(trashFiles + QStringLiteral("shortcut")));
    EXPECT_TRUE(QFileInfo(target).isFile()); // the link went, not what it points at

    // The shared instance uses the user's Trash.
    const QString viaShared = m_home.makeFile(QStringLiteral("Documents/shared.txt"), "s");
    // shared() gives a TrashMover that needs no Trash passed in and sends the item to the same
    // files folder.
    EXPECT_EQ(TrashMover::shared().moveToTrash(viaShared, std::nullopt), trashFiles + QStringLiteral("shared.txt"));
}

struct RaceCase
{
    const char *label;
    std::optional<QStringList> allowedRoots;
    // The kind expected once the swap is noticed.
    TrashError::Kind expected;
};

// Between the check and the move, the folder of the checked item is swapped for a link to
// a folder elsewhere holding a file of the same name. The move acts on the folder as it is
// opened and checked again; it never sends the other file to the Trash.
TEST_F(TrashMoverTest, AFolderSwappedForALinkAfterTheCheckMovesNothing)
{
    const QString downloads = m_home.makeFolder(QStringLiteral("Downloads"));
    // When confined, the swapped folder now leads outside Downloads, so the recheck refuses the
    // path. When unconfined there is no folder to leave, and the expected result is an
    // underlyingError.
    const std::vector<RaceCase> cases{
        {"confined to Downloads", QStringList{downloads}, Kind::pathValidationFailed},
        {"unconfined", std::nullopt, Kind::underlyingError},
    };
    for (const RaceCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Both files are named report.pdf, so a move that followed the link would find a file with
        // the checked name.
        const QString checked = m_home.makeFile(QStringLiteral("Downloads/sub/report.pdf"), "checked");
        const QString other = m_home.makeFile(QStringLiteral("Documents/private/report.pdf"), "other");
        FreedesktopTrash trash(m_clock);
        // The hook passed to TrashMover runs after the check and before the move. It renames sub
        // aside and puts a link named sub to Documents/private in its place. Because ASSERT_TRUE
        // returns only from the lambda, a failed setup step still lets the move run.
        TrashMover mover(trash, [&](const QString &) {
            ASSERT_TRUE(QDir().rename(downloads + QStringLiteral("/sub"), downloads + QStringLiteral("/sub.real")));
            ASSERT_TRUE(QFile::link(m_home.filePath(QStringLiteral("Documents/private")), downloads + QStringLiteral("/sub")));
        });

        const TrashError error = moveExpectingError(mover, checked, testCase.allowedRoots);

        EXPECT_EQ(error.kind(), testCase.expected) << error.description().toStdString();
        // other holds the five bytes it was written with, so it was not trashed or changed.
        EXPECT_EQ(QFile(other).size(), 5) << "the file the link leads to stayed";
        EXPECT_TRUE(QFileInfo::exists(downloads + QStringLiteral("/sub.real/report.pdf")));
        // Nothing at all, hidden entries included, appeared in the trash's files folder.
        EXPECT_EQ(QDir(FreedesktopTrash::homeTrashPath() + QStringLiteral("/files"))
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList());
        // Removes the link, the renamed folder and Documents, so the next row can create the same
        // paths again.
        QFile::remove(downloads + QStringLiteral("/sub"));
        QDir(downloads + QStringLiteral("/sub.real")).removeRecursively();
        QDir(m_home.filePath(QStringLiteral("Documents"))).removeRecursively();
    }
}

TEST_F(TrashMoverTest, NamesWithDotsAndNamesOfTheLongestLengthAreTrashed)
{
    FreedesktopTrash trash(m_clock);
    TrashMover mover(trash);
    const QString downloads = m_home.makeFolder(QStringLiteral("Downloads"));
    // 251 plus ".txt" is 255 ASCII characters, so 255 bytes in UTF-8.
    const QString longest = QString(251, u'n') + QStringLiteral(".txt"); // 255 bytes
    for (const QString &name : {QStringLiteral("notes..txt"), QStringLiteral("Wait... what.mp3"), longest}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = m_home.makeFile(QStringLiteral("Downloads/") + name, "x");
        const QString trashed = mover.moveToTrash(path, QStringList{downloads});
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo::exists(trashed));
        // The real trash maps each trashed path back to where the item came from, even for these
        // names.
        EXPECT_EQ(trash.originalPathOf(trashed), path);
    }
}

TEST_F(TrashMoverTest, AnImmutableItemIsTrashedWithItsFlagCleared)
{
    FreedesktopTrash trash(m_clock);
    TrashMover mover(trash);
    testing::ImmutableItems immutable;
    const QString file = m_home.makeFile(QStringLiteral("Downloads/locked.pdf"), "l");
    const QString folder = m_home.makeFolder(QStringLiteral("Downloads/locked folder"));
    // Setting the flag needs root and a file system that keeps flags, so the test is skipped
    // elsewhere.
    if (!immutable.set(file))
        GTEST_SKIP() << "the user-immutable flag cannot be set here (needs root on a file system with flags)";
    ASSERT_TRUE(immutable.set(folder));

    for (const QString &path : {file, folder}) {
        SCOPED_TRACE(path.toStdString());
        const QString trashed = mover.moveToTrash(path, std::nullopt);
        // The trashed path is handed to ImmutableItems as well, because the item has left the path
        // it was flagged at.
        immutable.alsoClear(trashed);

        EXPECT_FALSE(QFileInfo::exists(path));
        // Both the file and the folder arrive in the trash with the user-immutable flag cleared.
        EXPECT_EQ(FileSystem::isUserImmutable(trashed), false);
    }
}

struct FailingTrashCase
{
    const char *label;
    bool immutableBefore;
};

TEST_F(TrashMoverTest, AFailedMoveKeepsTheItemAndPutsItsFlagBack)
{
    // Runs once with the flag set before the move and once without it.
    const std::vector<FailingTrashCase> cases{{"immutable", true}, {"not immutable", false}};
    for (const FailingTrashCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        testing::ImmutableItems immutable;
        const QString file = m_home.makeFile(QStringLiteral("Downloads/%1.txt").arg(QString::fromUtf8(testCase.label)), "x");
        if (testCase.immutableBefore && !immutable.set(file))
            GTEST_SKIP() << "the user-immutable flag cannot be set here (needs root on a file system with flags)";
        immutable.alsoClear(file);
        // A cross-device error built from EXDEV; its description gains the system text "Invalid
        // cross-device link".
        const PlatformError failure = PlatformError::fromErrno(EXDEV, QStringLiteral("Cannot move '%1'").arg(file));
        std::optional<bool> flagDuringMove;
        ScriptedTrash trash;
        // Notes whether the flag was still set when the trash was reached, then fails the move.
        trash.answer = [&](const QString &path) -> QString {
            flagDuringMove = FileSystem::isUserImmutable(path);
            throw failure;
        };
        TrashMover mover(trash);

        const TrashError error = moveExpectingError(mover, file, std::nullopt);

        // The PlatformError becomes an underlyingError with the same description, and the flag is
        // back only if it was set before.
        EXPECT_EQ(error, TrashError(Kind::underlyingError, failure.description()));
        EXPECT_EQ(error.description(),
                  QStringLiteral("Trash operation failed: Cannot move '%1': Invalid cross-device link").arg(file));
        EXPECT_EQ(trash.asked, QStringList{file});
        EXPECT_EQ(flagDuringMove, false);
        EXPECT_EQ(FileSystem::isUserImmutable(file), testCase.immutableBefore);
    }
}

// Here the parent folder is locked, so the move fails with "Operation not permitted". The file
// keeps its flag, and no file is left in the trash's info folder.
TEST_F(TrashMoverTest, AnItemInALockedFolderStaysWhereItWasWithItsFlag)
{
    FreedesktopTrash trash(m_clock);
    TrashMover mover(trash);
    testing::ImmutableItems immutable;
    const QString file = m_home.makeFile(QStringLiteral("Archive/ledger.xlsx"), "l");
    if (!immutable.set(file))
        GTEST_SKIP() << "the user-immutable flag cannot be set here (needs root on a file system with flags)";
    ASSERT_TRUE(immutable.set(m_home.filePath(QStringLiteral("Archive"))));

    const TrashError error = moveExpectingError(mover, file, std::nullopt);

    EXPECT_EQ(error.kind(), Kind::underlyingError);
    EXPECT_TRUE(error.description().startsWith(QStringLiteral("Trash operation failed: Cannot move '%1'").arg(file)))
        << error.description().toStdString();
    EXPECT_TRUE(error.description().endsWith(QStringLiteral(": Operation not permitted")))
        << error.description().toStdString();
    EXPECT_EQ(FileSystem::isUserImmutable(file), true);
    const QDir infoFolder(FreedesktopTrash::homeTrashPath() + QStringLiteral("/info"));
    EXPECT_EQ(infoFolder.entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(TrashMoverTest, AnEmptyAnswerFromTheTrashIsAMissingLocation)
{
    const QString file = m_home.makeFile(QStringLiteral("Downloads/video.mov"), "v");
    ScriptedTrash trash;
    TrashMover mover(trash);

    const TrashError error = moveExpectingError(mover, file, std::nullopt);

    // An empty string from the trash is reported as trashedURLMissing for the path asked about,
    // after the trash was called once.
    EXPECT_EQ(error, TrashError(Kind::trashedURLMissing, file));
    EXPECT_EQ(error.description(),
              QStringLiteral("Item was moved to Trash but macOS did not return a valid resulting URL for '") + file
                  + QStringLiteral("'."));
    EXPECT_EQ(trash.asked, QStringList{file});
}

TEST_F(TrashMoverTest, CallsFromSeveralThreadsRunOneAtATime)
{
    constexpr int threadCount = 4;
    constexpr int itemsPerThread = 5;
    std::atomic<int> inside = 0;
    std::atomic<int> mostInside = 0;
    ScriptedTrash trash;
    // Counts how many calls are inside the trash at once, keeping the highest count seen. The 2 ms
    // sleep widens the window in which two calls could overlap.
    trash.answer = [&](const QString &path) {
        const int now = ++inside;
        mostInside = std::max(mostInside.load(), now);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        --inside;
        return path + QStringLiteral(".trashed");
    };
    TrashMover mover(trash);
    for (int thread = 0; thread < threadCount; ++thread) {
        for (int item = 0; item < itemsPerThread; ++item)
            m_home.makeFile(QStringLiteral("Downloads/%1-%2.txt").arg(thread).arg(item));
    }

    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        // Each thread moves its own five files, so the paths never clash between threads.
        threads.emplace_back([&, thread] {
            for (int item = 0; item < itemsPerThread; ++item)
                mover.moveToTrash(m_home.filePath(QStringLiteral("Downloads/%1-%2.txt").arg(thread).arg(item)), std::nullopt);
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    // 4 threads times 5 items gives 20 calls, and the highest count of 1 shows no two calls ever
    // overlapped.
    EXPECT_EQ(trash.asked.size(), threadCount * itemsPerThread);
    EXPECT_EQ(mostInside.load(), 1);
}

} // namespace
} // namespace halvane
