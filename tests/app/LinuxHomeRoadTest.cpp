#include <algorithm>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include "HalvaneApp/History/HistoryViewModel.h"
#include "HalvaneApp/Uninstaller/AppUninstallerViewModel.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "HalvaneCore/Uninstaller/AppUninstallerEngine.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "support/LinuxHomeFixture.h"
#include "support/QtPrinters.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An AppImage installed in a Linux home is listed, uninstalled with its desktop entry and
// leftovers under one run (its settings stay), and the history puts it all back.
TEST(LinuxHomeRoadTest, AnAppImageIsUninstalledWithItsLeftoversAndRestoredFromTheHistory)
{
    testing::LinuxHomeFixture fixture;
    FreedesktopTrash trash(Clock::system());
    TrashMover mover(trash);
    UndoJournal journal(trash, Clock::system());
    AppUninstallerEngine engine;
    testing::FakeAppServices fakes;
    fakes.listInstalledApps = [&engine] { return engine.listInstalledApps(); };
    fakes.findLeftovers = [&engine](const InstalledApp &app) { return engine.findLeftovers(app); };
    fakes.moveToTrash = [&mover](const QString &path, const std::optional<QStringList> &roots) {
        return mover.moveToTrash(path, roots);
    };
    fakes.serviceJournal = &journal;
    fakes.serviceClock = &Clock::system();
    const AppServices services = fakes.services();
    AppUninstallerViewModel viewModel(services);
    const QString entry = fixture.path(QStringLiteral(".local/share/applications/org.example.Tool.desktop"));
    const QString data = fixture.path(QStringLiteral(".local/share/org.example.Tool/library.db"));
    const QString cache = fixture.path(QStringLiteral(".cache/tool/blobs/1"));
    const QString settings = fixture.path(QStringLiteral(".config/Tool/settings.json"));

    viewModel.loadApps();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !viewModel.isLoading(); }));
    const auto tool = std::find_if(viewModel.apps().cbegin(), viewModel.apps().cend(),
                                   [](const InstalledApp &app) { return app.name() == QLatin1String("Tool"); });
    ASSERT_NE(tool, viewModel.apps().cend());
    viewModel.prepareUninstall(*tool);
    ASSERT_TRUE(testing::processEventsUntil([&] { return viewModel.activeUninstallBundle().has_value(); }));
    const AppUninstallBundle bundle = *viewModel.activeUninstallBundle();
    ASSERT_EQ(bundle.leftovers().size(), 3);

    viewModel.executeUninstall(bundle);
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return !viewModel.isUninstalling() && viewModel.alertMessage() && !viewModel.isLoading(); }));
    for (const QString &gone : {fixture.appImage, entry, data, cache})
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    EXPECT_EQ(contentOf(settings), QByteArray(30, 's'));
    EXPECT_EQ(testing::trashListLines(fixture.home.path()).size(), 4);
    const QList<CleanupRunSummary> runs = journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first().itemCount(), 4);
    EXPECT_EQ(runs.first().totalBytes(), bundle.totalSize());
    EXPECT_FALSE(std::any_of(viewModel.apps().cbegin(), viewModel.apps().cend(),
                             [](const InstalledApp &app) { return app.name() == QLatin1String("Tool"); }));

    HistoryViewModel history(services);
    history.loadRuns();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.runs().isEmpty(); }));
    history.undoRun(history.runs().at(0));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !history.isRestoring() && history.alertMessage().has_value(); }));
    EXPECT_EQ(contentOf(fixture.appImage), QByteArray(12000, 'A'));
    EXPECT_TRUE(QFileInfo(fixture.appImage).isExecutable());
    EXPECT_EQ(contentOf(data), QByteArray(1500, 'd'));
    EXPECT_EQ(contentOf(cache), QByteArray(400, 'c'));
    EXPECT_TRUE(QFileInfo::exists(entry));
    EXPECT_TRUE(testing::trashListLines(fixture.home.path()).isEmpty());

    QThreadPool::globalInstance()->waitForDone();
}

} // namespace
} // namespace halvane
