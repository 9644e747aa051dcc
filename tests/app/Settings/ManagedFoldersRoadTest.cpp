#include <gtest/gtest.h>

#include <memory>

#include <QFileInfo>
#include <QThreadPool>

#include "HalvaneApp/Duplicates/DuplicateFinderViewModel.h"
#include "HalvaneApp/Settings/SettingsViewModel.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizer.h"
#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/SettingsPreferencesStore.h"
#include "HalvaneCore/Scanner/ScanEventStream.h"
#include "HalvaneCore/Scanner/StorageScanner.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "support/FakeTopicCategorizer.h"
#include "support/ModificationDate.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// One start of the program as far as the managed folders go: the user's preferences file,
// the folder-access service over it, and the screens' services reading and changing the
// managed folders through it, the real scanner and the real duplicate finder.
struct Start
{
    Start()
    {
        services.managedFolders = [this] { return QStringList(fileAccess.getManagedFolderURLs()); };
        services.addManagedFolder = [this](const QString &folder) { fileAccess.addManagedFolder(folder); };
        services.removeManagedFolder = [this](const QString &folder) { fileAccess.removeManagedFolder(folder); };
        services.findDuplicates = [this](const QStringList &folders, DuplicateKeepStrategy strategy) {
            return duplicates.findDuplicates(folders, strategy);
        };
    }
    ~Start() { QThreadPool::globalInstance()->waitForDone(); }

    // The names of the files the cleanup screen's scan finds in the managed folders.
    QStringList scannedNames()
    {
        const std::unique_ptr<ScanEventStream> stream = scanner.scan(services.managedFolders(), true);
        QStringList names;
        while (const std::optional<ScanEvent> event = stream->next()) {
            if (event->kind() == ScanEvent::Kind::itemDiscovered)
                names.append(QFileInfo(event->item()->url()).fileName());
        }
        names.sort();
        return names;
    }

    // The files of the groups the duplicate screen finds.
    QStringList duplicateNames()
    {
        DuplicateFinderViewModel viewModel(services);
        viewModel.scanDuplicates();
        EXPECT_TRUE(testing::processEventsUntil([&] { return !viewModel.isScanning(); }));
        QStringList names;
        for (const DuplicateGroup &group : viewModel.duplicateGroups()) {
            for (const FileItem &item : group.items())
                names.append(QFileInfo(item.url()).fileName());
        }
        names.sort();
        return names;
    }

    SettingsPreferencesStore preferences;
    FileAccessService fileAccess{preferences};
    testing::FakeAppServices fakes;
    AppServices services = fakes.services();
    StorageScanner scanner{Clock::system()};
    DuplicateFinderEngine duplicates{Clock::system()};
};

// Adding and removing folders on the settings screen changes what the next scan, duplicate
// search and auto-organize pass walk, also after the program starts again.
TEST(ManagedFoldersRoadTest, FoldersChangedOnTheSettingsScreenAreWhatTheNextWalksTake)
{
    testing::TemporaryHome home;
    home.makeFile(QStringLiteral("Downloads/setup.log"), "installer log");
    home.makeFile(QStringLiteral("Desktop/note.txt"), "a note");
    home.makeFile(QStringLiteral("Projects/plan.txt"), "same words");
    home.makeFile(QStringLiteral("Projects/plan copy.txt"), "same words");
    const QString desktop = home.filePath(QStringLiteral("Desktop"));
    const QString projects = home.filePath(QStringLiteral("Projects"));
    const QString downloads = home.filePath(QStringLiteral("Downloads"));

    {
        Start first;
        // Nothing granted yet: the standard folders serve.
        EXPECT_EQ(first.scannedNames(), (QStringList{QStringLiteral("note.txt"), QStringLiteral("setup.log")}));
        EXPECT_TRUE(first.duplicateNames().isEmpty());

        SettingsViewModel settings(first.services);
        settings.loadData();
        ASSERT_TRUE(testing::processEventsUntil([&] { return settings.managedFolders().contains(desktop); }));
        settings.addManagedFolder(projects);
        ASSERT_TRUE(testing::processEventsUntil([&] { return settings.managedFolders().contains(projects); }));
        settings.removeManagedFolder(desktop);
        ASSERT_TRUE(testing::processEventsUntil([&] { return !settings.managedFolders().contains(desktop); }));
        EXPECT_TRUE(settings.managedFolders().contains(downloads));
    }

    // The program starts again.
    Start next;
    EXPECT_EQ(next.scannedNames(), (QStringList{QStringLiteral("plan copy.txt"), QStringLiteral("plan.txt"),
                                                QStringLiteral("setup.log")}));
    EXPECT_EQ(next.duplicateNames(), (QStringList{QStringLiteral("plan copy.txt"), QStringLiteral("plan.txt")}));

    // The auto-organize pass keeps only watched folders that are managed: the Desktop is out.
    const QDateTime now = QDateTime::currentDateTimeUtc().addDays(2);
    const QString young = home.makeFile(QStringLiteral("Downloads/new.pdf"), "pdf");
    ASSERT_TRUE(testing::setModificationDate(young, now.addDays(-1)));
    ASSERT_TRUE(testing::setModificationDate(home.filePath(QStringLiteral("Desktop/note.txt")), now.addDays(-1)));
    AutoOrganizer organizer(next.fakes.organizerEngine, std::make_shared<testing::FakeTopicCategorizer>(),
                            next.fakes.journal, next.services.managedFolders);
    const AutoOrganizeResult result = organizer.run({desktop, downloads}, 3, false, now);
    EXPECT_EQ(result.movedToRecents(), 2); // new.pdf and setup.log
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("Desktop/note.txt"))));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("Downloads/Recents/new.pdf"))));

    // Given back, the Desktop is walked again.
    SettingsViewModel settings(next.services);
    settings.addManagedFolder(desktop);
    ASSERT_TRUE(testing::processEventsUntil([&] { return settings.managedFolders().contains(desktop); }));
    Start third;
    EXPECT_TRUE(third.scannedNames().contains(QStringLiteral("note.txt")));
    EXPECT_EQ(AutoOrganizer(next.fakes.organizerEngine, std::make_shared<testing::FakeTopicCategorizer>(),
                            next.fakes.journal, third.services.managedFolders)
                  .run({desktop}, 3, false, now)
                  .movedToRecents(),
              1);
}

} // namespace
} // namespace halvane
