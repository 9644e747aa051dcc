#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

#include "HalvaneApp/Rules/ScheduleSectionModel.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

class ScheduleSectionModelTest : public ::testing::Test
{
protected:
    ~ScheduleSectionModelTest() override { QThreadPool::globalInstance()->waitForDone(); }

    // Serves the event loop until the calls the changes make have all come.
    QStringList callsAfter(qsizetype count)
    {
        QStringList calls;
        EXPECT_TRUE(testing::processEventsUntil([&] {
            calls += fakes.takeCalls();
            return calls.size() >= count;
        }));
        // Nothing more follows.
        (void)testing::processEventsUntil([] { return false; }, 100);
        return calls + fakes.takeCalls();
    }

    testing::FakeAppServices fakes;
    ScheduleSectionModel model{fakes.services()};
};

TEST_F(ScheduleSectionModelTest, TheWholeCopyIsStoredBeforeTheAgentIsInstalledOrRemoved)
{
    const QDateTime lastRun = fakes.clock.now();
    model.setLoaded(ScheduleSettings(false, ScheduleFrequency::monthly(), false, lastRun));

    model.setEnabled(true);
    // Shown at once, before anything is stored.
    EXPECT_TRUE(model.settings().isEnabled());
    EXPECT_EQ(callsAfter(2), (QStringList{QStringLiteral("updateScheduleSettings"), QStringLiteral("install Monthly")}));
    EXPECT_EQ(fakes.storedSchedule, ScheduleSettings(true, ScheduleFrequency::monthly(), false, lastRun));

    model.setFrequency(ScheduleFrequency::onLowDiskSpace(15));
    EXPECT_EQ(callsAfter(2), (QStringList{QStringLiteral("updateScheduleSettings"),
                                          QStringLiteral("install When Free Space < 15 GB")}));
    EXPECT_EQ(fakes.storedSchedule.frequency(), ScheduleFrequency::onLowDiskSpace(15));

    model.setEnabled(false);
    EXPECT_EQ(callsAfter(2), (QStringList{QStringLiteral("updateScheduleSettings"), QStringLiteral("uninstall")}));
    EXPECT_EQ(fakes.storedSchedule, ScheduleSettings(false, ScheduleFrequency::onLowDiskSpace(15), false, lastRun));
    EXPECT_FALSE(model.errorMessage());
}

// Quick changes are carried out one after another; those made meanwhile go together, from
// the copy as it then is, so the last state is what is stored and installed.
TEST_F(ScheduleSectionModelTest, ChangesMadeWhileOneIsUnderWayFollowItInOneStep)
{
    model.setEnabled(true);
    model.setFrequency(ScheduleFrequency::daily());
    model.setFrequency(ScheduleFrequency::weekly());
    const QStringList calls = callsAfter(4);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("updateScheduleSettings"), QStringLiteral("install Weekly"),
                                  QStringLiteral("updateScheduleSettings"), QStringLiteral("install Weekly")}))
        << calls.join(u',').toStdString();
    EXPECT_EQ(fakes.storedSchedule, ScheduleSettings(true, ScheduleFrequency::weekly()));
}

TEST_F(ScheduleSectionModelTest, AnAgentThatCannotBeInstalledLeavesTheScheduleOffAndSaysWhy)
{
    fakes.installAgent = [](const ScheduleFrequency &) {
        throw PlatformError(QStringLiteral("The folder /home/ada/Library/LaunchAgents could not be created."));
    };
    model.setEnabled(true);
    EXPECT_EQ(callsAfter(4), (QStringList{QStringLiteral("updateScheduleSettings"), QStringLiteral("install Weekly"),
                                          QStringLiteral("updateScheduleSettings"), QStringLiteral("uninstall")}));
    EXPECT_FALSE(fakes.storedSchedule.isEnabled());
    EXPECT_FALSE(model.settings().isEnabled());
    EXPECT_EQ(model.errorMessage(),
              QStringLiteral("The schedule could not be set up and is off. The folder /home/ada/Library/LaunchAgents "
                             "could not be created."));

    // The next change starts afresh.
    fakes.installAgent = nullptr;
    model.setEnabled(true);
    EXPECT_FALSE(model.errorMessage());
    callsAfter(2);
    EXPECT_TRUE(fakes.storedSchedule.isEnabled());
}

TEST_F(ScheduleSectionModelTest, AThresholdOtherThanFifteenMatchesNoEntry)
{
    struct Case
    {
        ScheduleFrequency frequency;
        int index;
    };
    const Case cases[] = {
        {ScheduleFrequency::daily(), 0},
        {ScheduleFrequency::weekly(), 1},
        {ScheduleFrequency::monthly(), 2},
        {ScheduleFrequency::onLowDiskSpace(15), 3},
        {ScheduleFrequency::onLowDiskSpace(20), -1},
        {ScheduleFrequency::onLowDiskSpace(0), -1},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.frequency.displayName().toStdString());
        EXPECT_EQ(ScheduleSectionModel::choiceIndex(testCase.frequency), testCase.index);
    }
    QStringList labels;
    for (const ScheduleSectionModel::Choice &choice : ScheduleSectionModel::choices())
        labels.append(choice.label);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Daily"), QStringLiteral("Weekly"), QStringLiteral("Monthly"),
                                   QStringLiteral("When Free Space < 15 GB")}));

    // Loading 20 GB keeps it until the user chooses an entry.
    model.setLoaded(ScheduleSettings(true, ScheduleFrequency::onLowDiskSpace(20)));
    EXPECT_EQ(model.settings().frequency(), ScheduleFrequency::onLowDiskSpace(20));
    EXPECT_TRUE(fakes.takeCalls().isEmpty());
}

TEST_F(ScheduleSectionModelTest, TheLastRunIsTheStoredOneWhenAScheduledRunWroteALaterOne)
{
    model.setLoaded(ScheduleSettings(true, ScheduleFrequency::daily()));
    EXPECT_EQ(model.lastRunText(QStringLiteral("Never run")), QStringLiteral("Never run"));

    // The core keeps a newer stored run time and says what it stored.
    const QDateTime recorded(QDate(2026, 3, 14), QTime(9, 30), QTimeZone::utc());
    fakes.storedSchedule = ScheduleSettings(true, ScheduleFrequency::daily(), true, recorded);
    AppServices services = fakes.services();
    services.updateScheduleSettings = [recorded](const ScheduleSettings &settings) {
        ScheduleSettings stored = settings;
        stored.setLastRunDate(recorded);
        return stored;
    };
    ScheduleSectionModel section(services);
    section.setLoaded(ScheduleSettings(true, ScheduleFrequency::daily()));
    section.setFrequency(ScheduleFrequency::weekly());
    ASSERT_TRUE(testing::processEventsUntil([&] { return section.settings().lastRunDate().has_value(); }));
    EXPECT_EQ(section.lastRunText(QStringLiteral("Never run")), QStringLiteral("Last run: 3/14/26, 9:30\u202fAM"));
}

// A load that started before the user switched the schedule on answers with what it read
// then: the switch stays as the user set it, while the change is on its way and after.
TEST_F(ScheduleSectionModelTest, ALoadOlderThanTheUsersChangeLeavesTheScreenAsTheUserSetIt)
{
    model.setLoaded(ScheduleSettings(false, ScheduleFrequency::weekly()));
    const quint64 loadStarted = model.changeCount();
    model.setEnabled(true);
    model.setLoaded(ScheduleSettings(false, ScheduleFrequency::weekly()), loadStarted);
    EXPECT_TRUE(model.settings().isEnabled());
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    model.setLoaded(ScheduleSettings(false, ScheduleFrequency::weekly()), loadStarted);
    EXPECT_TRUE(model.settings().isEnabled());

    // A load started after the change shows what it read.
    model.setLoaded(ScheduleSettings(true, ScheduleFrequency::monthly()), model.changeCount());
    EXPECT_EQ(model.settings().frequency(), ScheduleFrequency::monthly());
}

} // namespace
} // namespace halvane
