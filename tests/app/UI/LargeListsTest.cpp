#include <algorithm>
#include <ctime>
#include <functional>
#include <iostream>
#include <limits>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QThreadPool>
#include <QTreeView>

#include "HalvaneApp/Agent/AgentChatView.h"
#include "HalvaneApp/Duplicates/DuplicateFinderView.h"
#include "HalvaneApp/History/HistoryView.h"
#include "HalvaneApp/Uninstaller/AppUninstallerView.h"
#include "HalvaneCore/Duplicate/DuplicateGroup.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Models/JournalEntry.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"

namespace halvane {
namespace {

// The detail pane of the main window at its opening size of 1100 × 720.
const QSize detailPaneSize(876, 701);
// The longest the main thread may be held by one step of scrolling.
constexpr qint64 longestStallMilliseconds = 50;

QList<DuplicateGroup> duplicateGroups(int count)
{
    const QDateTime when(QDate(2025, 6, 1), QTime(8, 0), QTimeZone::utc());
    QList<DuplicateGroup> groups;
    groups.reserve(count);
    for (int group = 0; group < count; ++group) {
        QList<FileItem> copies;
        for (int copy = 0; copy < 3; ++copy) {
            const QString path = QStringLiteral("/home/ada/Pictures/Trip %1/copy %2/IMG_%1.jpg").arg(group).arg(copy);
            copies.append(FileItem(QUuid::createUuid(), path, path.mid(10), 2'400'000, when.addSecs(copy), when,
                                   std::nullopt, ScanCategory::duplicates, std::nullopt, copy > 0, false));
        }
        groups.append(DuplicateGroup(QUuid::createUuid(), 2'400'000, QStringLiteral("%1").arg(group, 64, 16, QLatin1Char('0')),
                                     copies));
    }
    return groups;
}

int widgetCount(const QWidget &screen)
{
    return int(screen.findChildren<QWidget *>().size());
}

// The time this thread has spent working, in milliseconds. A stall is the main thread busy;
// on a shared machine the wall clock would also count the time the processor was given to
// other programs.
qint64 threadMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Scrolls the list from top to bottom in even steps, each painted at once as the screen
// would be; returns the longest step. Each step is taken three times from the step before
// and its shortest time counts, so that one cache miss of the machine does not.
qint64 longestScrollStep(QAbstractScrollArea &list)
{
    QScrollBar *bar = list.verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    constexpr int steps = 60;
    qint64 longest = 0;
    for (int step = 1; step <= steps; ++step) {
        qint64 shortest = std::numeric_limits<qint64>::max();
        for (int attempt = 0; attempt < 3; ++attempt) {
            bar->setValue(int(qint64(bar->maximum()) * (step - 1) / steps));
            list.viewport()->repaint();
            const qint64 start = threadMilliseconds();
            bar->setValue(int(qint64(bar->maximum()) * step / steps));
            list.viewport()->repaint();
            QApplication::processEvents();
            shortest = std::min(shortest, threadMilliseconds() - start);
        }
        longest = std::max(longest, shortest);
    }
    return longest;
}

struct Measured
{
    int smallWidgets = 0;
    int largeWidgets = 0;
    qint64 longestStep = 0;
};

// Shows the screen with a few rows, then with many: the count of widgets stays the same,
// and scrolling the long list never holds the main thread long.
template<typename Screen>
Measured measure(const std::function<void(int)> &fill, int few, int many,
                 const std::function<bool(Screen &)> &loaded, testing::FakeAppServices &fakes)
{
    Measured measured;
    for (int count : {few, many}) {
        fill(count);
        Screen screen(fakes.services());
        screen.resize(detailPaneSize);
        screen.show();
        EXPECT_TRUE(testing::processEventsUntil([&] { return loaded(screen); }, 120'000));
        QApplication::processEvents();
        (count == few ? measured.smallWidgets : measured.largeWidgets) = widgetCount(screen);
        if (count == many)
            measured.longestStep = longestScrollStep(*screen.list());
    }
    QThreadPool::globalInstance()->waitForDone();
    return measured;
}

// The list holds as many widgets with many rows as with few, and no scroll step stalls.
void expectNoWidgetPerRowAndNoStall(const char *list, const Measured &measured)
{
    std::cout << list << ": widgets " << measured.smallWidgets << " / " << measured.largeWidgets
              << ", longest scroll step " << measured.longestStep << " ms\n";
    EXPECT_EQ(measured.largeWidgets, measured.smallWidgets) << list;
    EXPECT_LT(measured.longestStep, longestStallMilliseconds) << list;
}

TEST(LargeListsTest, TwentyThousandDuplicateGroupsCostNoWidgetPerRowAndScrollWithoutStalls)
{
    testing::FakeAppServices fakes;
    QList<DuplicateGroup> groups;
    fakes.findDuplicates = [&groups](const QStringList &, DuplicateKeepStrategy) { return groups; };
    // The scan answers when asked; the list is drawn once it has.
    const Measured measured = measure<DuplicateFinderView>(
        [&groups](int count) { groups = duplicateGroups(count); }, 10, 20'000,
        [](DuplicateFinderView &screen) {
            if (!screen.viewModel().isScanning() && screen.viewModel().duplicateGroups().isEmpty())
                screen.scanButton()->click();
            return !screen.viewModel().isScanning() && !screen.viewModel().duplicateGroups().isEmpty();
        },
        fakes);
    RecordProperty("duplicateWidgetsWith10Groups", measured.smallWidgets);
    RecordProperty("duplicateWidgetsWith20000Groups", measured.largeWidgets);
    RecordProperty("duplicateLongestScrollStepMs", int(measured.longestStep));
    expectNoWidgetPerRowAndNoStall("duplicates", measured);
}

TEST(LargeListsTest, FiveThousandHistoryRunsCostNoWidgetPerRowAndScrollWithoutStalls)
{
    testing::FakeAppServices fakes;
    int recorded = 0;
    const Measured measured = measure<HistoryView>(
        [&](int count) {
            for (; recorded < count; ++recorded) {
                fakes.clock.advance(60);
                const QString path = QStringLiteral("/home/ada/Downloads/installer-%1.dmg").arg(recorded);
                fakes.journal.record(JournalEntry(QUuid::createUuid(), QUuid::createUuid(), fakes.clock.now(), path,
                                                  path, 1'000'000 + recorded, std::nullopt, JournalAction::trashed));
            }
            fakes.journal.flush();
        },
        10, 5'000, [](HistoryView &screen) { return !screen.viewModel().runs().isEmpty(); }, fakes);
    RecordProperty("historyWidgetsWith10Runs", measured.smallWidgets);
    RecordProperty("historyWidgetsWith5000Runs", measured.largeWidgets);
    RecordProperty("historyLongestScrollStepMs", int(measured.longestStep));
    expectNoWidgetPerRowAndNoStall("history", measured);
}

TEST(LargeListsTest, TwoThousandApplicationsCostNoWidgetPerRowAndScrollWithoutStalls)
{
    testing::FakeAppServices fakes;
    QList<InstalledApp> apps;
    fakes.listInstalledApps = [&apps] { return apps; };
    const Measured measured = measure<AppUninstallerView>(
        [&apps](int count) {
            apps.clear();
            for (int app = 0; app < count; ++app)
                apps.append(InstalledApp(QUuid::createUuid(), QStringLiteral("Application %1").arg(app),
                                         QStringLiteral("org.example.app%1").arg(app), QStringLiteral("1.%1").arg(app),
                                         QStringLiteral("/home/ada/Applications/App%1.app").arg(app), 50'000'000,
                                         std::nullopt, app % 7 == 0));
        },
        10, 2'000,
        [](AppUninstallerView &screen) {
            return !screen.viewModel().isLoading() && screen.content() == AppUninstallerView::Content::list;
        },
        fakes);
    expectNoWidgetPerRowAndNoStall("applications", measured);
}

TEST(LargeListsTest, ThreeThousandPlanRowsCostNoWidgetPerRowAndScrollWithoutStalls)
{
    // The rows of a plan lie in a card that the screen's own scroll area scrolls.
    testing::FakeAppServices fakes;
    const QDateTime when(QDate(2025, 6, 1), QTime(8, 0), QTimeZone::utc());
    QList<PlanMatchResult> rows;
    fakes.requestPlan = [&when](const QString &prompt, AIProvider, const QList<FileMetadataEntry> &) {
        return CleaningPlan(Identifiers::makeRandom(), prompt, {}, prompt, true, when);
    };
    fakes.dryRunPlan = [&rows](const CleaningPlan &, const QList<FileItem> &) { return rows; };
    Measured measured;
    for (int count : {10, 3'000}) {
        rows.clear();
        for (int row = 0; row < count; ++row) {
            const QString path = QStringLiteral("/home/ada/Downloads/Project %1/build/output-%2.log").arg(row / 100).arg(row);
            const FileItem item(Identifiers::makeRandom(), path, std::nullopt, 40'000 + row, when, when, std::nullopt,
                                ScanCategory::logs, std::nullopt, std::nullopt, false);
            rows.append(PlanMatchResult(Identifiers::makeRandom(), item, PlannedAction::trash, std::nullopt,
                                        QStringLiteral("Old logs"), true));
        }
        AgentChatView screen(fakes.services());
        screen.resize(detailPaneSize);
        screen.show();
        screen.viewModel().chooseSuggestion(AgentChatViewModel::promptSuggestions().at(3));
        EXPECT_TRUE(testing::processEventsUntil([&] { return !screen.viewModel().isAnalyzing(); }, 120'000));
        QApplication::processEvents();
        (count == 10 ? measured.smallWidgets : measured.largeWidgets) = widgetCount(screen);
        if (count > 10)
            measured.longestStep = longestScrollStep(*screen.scrollArea());
    }
    QThreadPool::globalInstance()->waitForDone();
    expectNoWidgetPerRowAndNoStall("plan rows", measured);
}

} // namespace
} // namespace halvane
