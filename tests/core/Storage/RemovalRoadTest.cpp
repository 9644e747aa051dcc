/*
 * Runs a removal end to end inside a temporary home: TrashMover moves items through the real
 * FreedesktopTrash, each move is recorded in an UndoJournal, and the run is then restored. The
 * helper trashOne does one move and records it, and homeTrashInfo finds the .trashinfo file for
 * the checks. The first test checks the Trash, the journal and the restore together. The second
 * checks that a restore which meets a new file of the same name keeps both files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// The whole road of a removal: the gate, the real Trash, the journal and the way back.
class RemovalRoadTest : public ::testing::Test
{
protected:
    // Moves one path to the Trash and records it under runId with a new entry id, the current time
    // and no checksum, then returns the path the item took in the Trash.
    QString trashOne(const QUuid &runId, const QString &path)
    {
        // The size is read before the move, because afterwards nothing is at the path and
        // QFileInfo would report 0.
        const qint64 size = QFileInfo(path).size();
        const QString trashed = m_mover.moveToTrash(path, std::nullopt);
        m_journal.record(JournalEntry(QUuid::createUuid(), runId, Clock::system().now(), path, trashed, size,
                                      std::nullopt, JournalAction::trashed));
        return trashed;
    }

    // Builds the info file path from the trashed item's name, for example files/a.txt gives
    // info/a.txt.trashinfo under the home Trash.
    QString homeTrashInfo(const QString &trashedPath) const
    {
        return FreedesktopTrash::homeTrashPath() + QStringLiteral("/info/") + QFileInfo(trashedPath).fileName()
            + QStringLiteral(".trashinfo");
    }

    // Declared first, so the temporary home is built before the trash, mover and journal and
    // destroyed after them.
    testing::TemporaryHome m_home;
    FreedesktopTrash m_trash{Clock::system()};
    TrashMover m_mover{m_trash};
    UndoJournal m_journal{m_trash, Clock::system()};
};

TEST_F(RemovalRoadTest, TrashedFilesShowInTheDesktopTrashAndComeBackWithTheirRun)
{
    const QString downloads = m_home.makeFolder(QStringLiteral("Downloads"));
    // A name with spaces and a non-ASCII letter, so paths are carried through unchanged.
    const QString report = m_home.makeFile(QStringLiteral("Downloads/Rapport été 2024.pdf"), "pdf");
    const QString folder = m_home.makeFile(QStringLiteral("Downloads/Old Project/src/main.c"), "int main;");
    // folder holds the path of main.c, so absolutePath ends in "Old Project/src"; chopping the
    // four characters "/src" leaves the "Old Project" folder, which is trashed as a whole.
    const QString project = QFileInfo(folder).absolutePath().chopped(4);
    const QUuid runId = QUuid::createUuid();

    const QString trashedReport = trashOne(runId, report);
    const QString trashedProject = trashOne(runId, project);
    m_journal.flush();

    EXPECT_FALSE(QFileInfo::exists(report));
    EXPECT_TRUE(QFileInfo::exists(homeTrashInfo(trashedReport)));
    // Both items came from Downloads, so the listing for that folder has two lines, each ending in
    // an item's original path.
    const QStringList listed = testing::trashListLines(downloads);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed.at(0).endsWith(QLatin1Char(' ') + project)) << listed.at(0).toStdString();
    EXPECT_TRUE(listed.at(1).endsWith(QLatin1Char(' ') + report)) << listed.at(1).toStdString();
    ASSERT_EQ(m_journal.getRuns().size(), 1);
    EXPECT_EQ(m_journal.getRuns().at(0).itemCount(), 2);

    // restoreRun moves every entry of the run back and returns counts and warnings.
    const UndoJournal::RestoreResult result = m_journal.restoreRun(runId);

    EXPECT_EQ(result.restoredCount, 2);
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(report));
    EXPECT_TRUE(QFileInfo::exists(folder));
    // After the restore the trashinfo files are gone as well, not only the trashed items.
    EXPECT_FALSE(QFileInfo::exists(homeTrashInfo(trashedReport)));
    EXPECT_FALSE(QFileInfo::exists(homeTrashInfo(trashedProject)));
    EXPECT_TRUE(testing::trashListLines(downloads).isEmpty());
    EXPECT_TRUE(m_journal.getRuns().at(0).isRestored());
}

TEST_F(RemovalRoadTest, ARestoreThatMeetsANewFileOfTheSameNameKeepsBoth)
{
    const QString notes = m_home.makeFile(QStringLiteral("Documents/notes.txt"), "old notes");
    const QUuid runId = QUuid::createUuid();
    trashOne(runId, notes);
    // A new file now sits at the original path, so the restore must pick another name.
    m_home.makeFile(QStringLiteral("Documents/notes.txt"), "new notes");

    ASSERT_EQ(m_journal.restoreRun(runId).restoredCount, 1);

    QFile current(notes);
    QFile restored(m_home.filePath(QStringLiteral("Documents/notes (restored 1).txt")));
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    ASSERT_TRUE(restored.open(QIODevice::ReadOnly));
    EXPECT_EQ(current.readAll(), QByteArray("new notes"));
    EXPECT_EQ(restored.readAll(), QByteArray("old notes"));
    // The entry's original URL now points to where the item actually went, not to where it came
    // from.
    EXPECT_EQ(m_journal.getEntries(runId).at(0).originalURL(), restored.fileName());
}

} // namespace
} // namespace halvane
