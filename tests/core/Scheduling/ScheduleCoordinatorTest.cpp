/*
 * Tests ScheduleCoordinator: how it stores its settings under its preferences key, how a settings
 * write merges with a run time recorded by another coordinator on the same store, when isRunDue
 * reports a run as due, and what executeScheduledRun does. A scheduled run reads stored rules
 * through a RuleEngine, lists entries of the bookmarked Downloads folder, hands both to a
 * RuleRunner, then records the run time and may post a notification. The fixture builds the
 * coordinator only on first use, so a test can seed preferences first. Time comes from a
 * ManualClock, and free space comes from a lambda reading the fixture's freeBytes on each call.
 */
#include <functional>

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QTimeZone>

#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Rules/RuleEngine.h"
#include "HalvaneCore/Rules/RuleRunner.h"
#include "HalvaneCore/Scheduling/ScheduleCoordinator.h"
#include "HalvaneCore/Scheduling/ScheduleError.h"
#include "HalvaneCore/Scheduling/UserNotificationService.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/RecordingNotificationCenter.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

constexpr qint64 hour = 3600;
// Durations are counted in seconds; a day is 86400.
constexpr qint64 day = 24 * hour;
const QString settingsKey = QString(ScheduleCoordinator::storageKey);
const QString rulesKey = QString(RuleEngine::storageKey);

// Stands in for the rule engine's run: keeps what it was handed and answers as told.
class RecordingRuleRunner final : public RuleRunner
{
public:
    struct Call
    {
        QList<CleanupRule> rules;
        QList<FileItem> candidates;
        QStringList allowedRoots;
    };

    // Records the rules, candidates and roots it was given, then runs the duringRun hook, which a
    // test uses to throw or to change settings in the middle of a run, and returns the preset
    // answer.
    PlanExecutionSummary executeRules(const QList<CleanupRule> &rulesToRun, const QList<FileItem> &candidates,
                                      const QStringList &allowedRoots) override
    {
        calls.append({rulesToRun, candidates, allowedRoots});
        if (duringRun)
            duringRun();
        return answer;
    }

    QList<Call> calls;
    // Three items and 1,500,000 bytes: the figures behind the "1.5 MB across 3 files" notification
    // text expected below.
    PlanExecutionSummary answer{QUuid::createUuid(), 3, 1500000, QDateTime()};
    std::function<void()> duringRun;
};

// A type of its own, so a test can check that the runner's exception reaches the caller unchanged.
class RuleRunFailed final : public std::exception
{
};

CleanupRule rule(const char *name, bool isEnabled)
{
    // Every rule gets a fresh id and the same fixed creation date, so two rules made with the same
    // name still differ.
    return CleanupRule(QUuid::createUuid(), QString::fromLatin1(name), QString(), RuleTrigger(),
                       RuleAction::moveToTrash(), isEnabled, false, QDateTime(QDate(2025, 1, 1), QTime(), QTimeZone::utc()));
}

// Writes the rules as a JSON array under the rule engine's key.
void storeRules(testing::InMemoryPreferencesStore &preferences, const QList<CleanupRule> &rules)
{
    QJsonArray array;
    for (const CleanupRule &each : rules)
        array.append(each.toJson());
    preferences.setValue(rulesKey, json::toBytes(array));
}

void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // Aborts the test program rather than letting a test go on with the wrong modification times.
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(time, QFileDevice::FileModificationTime))
        std::abort();
}

// A coordinator over a temporary home whose managed folder is Downloads, the user's
// preferences in memory, a clock the test sets and a free-space figure the test sets.
class ScheduleCoordinatorTest : public ::testing::Test
{
protected:
    // Runs after every member is built, so the Downloads folder already exists when its bookmark
    // is saved.
    ScheduleCoordinatorTest() { fileAccess.saveBookmark(downloads); }

    // Made on first use, so that a test can store preferences first.
    ScheduleCoordinator &coordinator()
    {
        if (!m_coordinator) {
            m_ruleEngine = std::make_unique<RuleEngine>(preferences, clock);
            // The lambda captures `this`, so a later change to freeBytes is seen the next time the
            // coordinator asks.
            m_coordinator = std::make_unique<ScheduleCoordinator>(preferences, *m_ruleEngine, fileAccess, notifications,
                                                                  clock, [this] { return freeBytes; });
        }
        return *m_coordinator;
    }

    void switchOn(const ScheduleFrequency &frequency)
    {
        coordinator().updateSettings(ScheduleSettings(true, frequency));
    }

    testing::TemporaryHome home;
    const QString downloads = home.makeFolder(QStringLiteral("Downloads"));
    testing::InMemoryPreferencesStore preferences;
    testing::ManualClock clock;
    FileAccessService fileAccess{preferences};
    testing::RecordingNotificationCenter center;
    UserNotificationService notifications{center};
    // An empty value means no free-space figure is known.
    std::optional<qint64> freeBytes;
    RecordingRuleRunner runner;

private:
    std::unique_ptr<RuleEngine> m_ruleEngine;
    std::unique_ptr<ScheduleCoordinator> m_coordinator;
};

// --- Settings --------------------------------------------------------------------------

TEST_F(ScheduleCoordinatorTest, StartsFromTheDefaultsWhenNothingReadableIsStored)
{
    // None, a value with no frequency, and a value whose frequency is in a form that is not read.
    for (const QVariant &stored : {QVariant(), QVariant(QByteArray("{\"isEnabled\": true}")),
                                   QVariant(QByteArray("{\"isEnabled\": true, \"frequency\": {\"daily\": {}}}"))}) {
        testing::InMemoryPreferencesStore store;
        if (stored.isValid())
            store.setValue(settingsKey, stored);
        RuleEngine engine(store, clock);
        ScheduleCoordinator fresh(store, engine, fileAccess, notifications, clock, [] { return std::nullopt; });
        EXPECT_EQ(fresh.getSettings(), ScheduleSettings());
        // The unreadable value is left in the store as it was.
        EXPECT_EQ(store.value(settingsKey), stored);
    }
}

TEST_F(ScheduleCoordinatorTest, UpdatesAreWrittenAndReadByTheNextProcess)
{
    const ScheduleSettings settings(true, ScheduleFrequency::onLowDiskSpace(15), false, clock.now());
    coordinator().updateSettings(settings);
    EXPECT_EQ(coordinator().getSettings(), settings);

    // A second coordinator over the same store stands for the next process and reads the settings
    // back.
    RuleEngine engine(preferences, clock);
    ScheduleCoordinator next(preferences, engine, fileAccess, notifications, clock, [] { return std::nullopt; });
    EXPECT_EQ(next.getSettings(), settings);
}

// The window's coordinator read its settings at start; a scheduled run (another process)
// then recorded its time. The window shows that time, and a change made on a screen hands
// back the copy it loaded.
TEST_F(ScheduleCoordinatorTest, AWriteKeepsARunTimeStoredByAScheduledRunWhenItIsNewer)
{
    switchOn(ScheduleFrequency::daily());
    const ScheduleSettings loadedByTheScreen = coordinator().getSettings();

    storeRules(preferences, {rule("On", true)});
    clock.advance(day);
    RuleEngine engine(preferences, clock);
    // A second coordinator a day later stands for the scheduled run in another process.
    ScheduleCoordinator scheduledRun(preferences, engine, fileAccess, notifications, clock, [] { return std::nullopt; });
    scheduledRun.executeScheduledRun(runner);
    const QDateTime recorded = clock.now();
    // The window shows the run's time without writing anything itself.
    EXPECT_EQ(coordinator().getSettings().lastRunDate(), recorded);

    ScheduleSettings switchedOff = loadedByTheScreen;
    switchedOff.setEnabled(false);
    // This copy was loaded before the run and carries no run time.
    const ScheduleSettings written = coordinator().updateSettings(switchedOff);

    const ScheduleSettings expected(false, ScheduleFrequency::daily(), true, recorded);
    // The write keeps the newer stored run time instead of dropping it.
    EXPECT_EQ(written, expected);
    EXPECT_EQ(coordinator().getSettings(), expected);
    ScheduleCoordinator next(preferences, engine, fileAccess, notifications, clock, [] { return std::nullopt; });
    EXPECT_EQ(next.getSettings(), expected);

    // A copy with a later run time than the stored one keeps its own.
    const ScheduleSettings later(true, ScheduleFrequency::weekly(), true, recorded.addSecs(hour));
    EXPECT_EQ(coordinator().updateSettings(later), later);
    // The copy handed in carries the older run time, so the stored later one wins and is returned.
    EXPECT_EQ(next.updateSettings(ScheduleSettings(true, ScheduleFrequency::weekly(), true, recorded)), later);
}

// --- isRunDue --------------------------------------------------------------------------

struct DueCase
{
    const char *label;
    ScheduleSettings settings;
    std::optional<qint64> freeBytes;
    // Negative values put the last run in the future.
    std::optional<qint64> lastRunSecondsAgo;
    bool expected;
};

// Prints only the label, so gtest names each table row by it.
void PrintTo(const DueCase &testCase, std::ostream *stream)
{
    *stream << testCase.label;
}

class ScheduleDueTest : public ScheduleCoordinatorTest, public ::testing::WithParamInterface<DueCase>
{
};

TEST_P(ScheduleDueTest, FollowsTheFrequency)
{
    ScheduleSettings settings = GetParam().settings;
    if (GetParam().lastRunSecondsAgo)
        settings.setLastRunDate(clock.now().addSecs(-*GetParam().lastRunSecondsAgo));
    coordinator().updateSettings(settings);
    EXPECT_EQ(coordinator().isRunDue(GetParam().freeBytes), GetParam().expected);
}

ScheduleSettings on(ScheduleFrequency frequency)
{
    return ScheduleSettings(true, frequency);
}

// 15 × 1024³ = 16,106,127,360 bytes, the byte count that a threshold of 15 is compared with in
// these rows.
const qint64 fifteenGB = Q_INT64_C(16106127360);

INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleDueTest,
    ::testing::Values(
        DueCase{"off, never run", ScheduleSettings(false, ScheduleFrequency::daily()), std::nullopt, std::nullopt, false},
        DueCase{"off, low on space", ScheduleSettings(false, ScheduleFrequency::onLowDiskSpace(15)), 0, std::nullopt,
                false},
        DueCase{"one byte under the threshold", on(ScheduleFrequency::onLowDiskSpace(15)), fifteenGB - 1, 1, true},
        DueCase{"at the threshold", on(ScheduleFrequency::onLowDiskSpace(15)), fifteenGB, std::nullopt, false},
        DueCase{"no figure, never run", on(ScheduleFrequency::onLowDiskSpace(15)), std::nullopt, std::nullopt, true},
        DueCase{"no figure, run long ago", on(ScheduleFrequency::onLowDiskSpace(15)), std::nullopt, 400 * day, false},
        DueCase{"threshold beyond 64 bits", on(ScheduleFrequency::onLowDiskSpace(Q_INT64_C(8589934592))),
                std::numeric_limits<qint64>::max() - 1, std::nullopt, true},
        DueCase{"daily, never run", on(ScheduleFrequency::daily()), std::nullopt, std::nullopt, true},
        DueCase{"daily, 23 hours", on(ScheduleFrequency::daily()), std::nullopt, 23 * hour, false},
        DueCase{"daily, 24 hours", on(ScheduleFrequency::daily()), std::nullopt, 24 * hour, true},
        DueCase{"daily, free space does not matter", on(ScheduleFrequency::daily()), 0, 23 * hour, false},
        DueCase{"daily, last run in the future", on(ScheduleFrequency::daily()), std::nullopt, -2 * day, false},
        DueCase{"weekly, 6 days 23 hours", on(ScheduleFrequency::weekly()), std::nullopt, 7 * day - hour, false},
        DueCase{"weekly, 7 days", on(ScheduleFrequency::weekly()), std::nullopt, 7 * day, true},
        DueCase{"monthly, 29 days 23 hours", on(ScheduleFrequency::monthly()), std::nullopt, 30 * day - hour, false},
        DueCase{"monthly, 30 days", on(ScheduleFrequency::monthly()), std::nullopt, 30 * day, true}));

// --- A scheduled run -------------------------------------------------------------------

TEST_F(ScheduleCoordinatorTest, RunsNothingWhileTheScheduleIsOff)
{
    const PlanExecutionSummary summary = coordinator().executeScheduledRun(runner);

    EXPECT_TRUE(runner.calls.isEmpty());
    EXPECT_EQ(summary.itemsProcessed(), 0);
    // Even a run that did nothing returns a summary with a batch id.
    EXPECT_FALSE(summary.batchId().isNull());
    EXPECT_EQ(coordinator().getSettings().lastRunDate(), std::nullopt);
    EXPECT_TRUE(center.posted.isEmpty());
}

TEST_F(ScheduleCoordinatorTest, LowSpaceFrequencyRunsOnlyBelowTheThreshold)
{
    switchOn(ScheduleFrequency::onLowDiskSpace(15));
    const struct
    {
        std::optional<qint64> freeBytes;
        bool runs;
    } cases[] = {{fifteenGB, false}, {std::nullopt, false}, {fifteenGB - 1, true}};
    for (const auto &testCase : cases) {
        freeBytes = testCase.freeBytes;
        const qsizetype before = runner.calls.size();
        coordinator().executeScheduledRun(runner);
        EXPECT_EQ(runner.calls.size() - before, testCase.runs ? 1 : 0) << freeBytes.value_or(-1);
    }
}

TEST_F(ScheduleCoordinatorTest, RefusesToRunTemplatesStandingInForUnreadableRules)
{
    // A rule missing most of its fields cannot be read.
    preferences.setValue(rulesKey, QByteArray("[{\"name\": \"half a rule\"}]"));
    switchOn(ScheduleFrequency::daily());

    try {
        coordinator().executeScheduledRun(runner);
        ADD_FAILURE() << "ran";
    } catch (const ScheduleError &error) {
        // The coordinator throws storedRulesUnreadable instead of running rules in place of the
        // stored ones, and records no run time.
        EXPECT_EQ(error, ScheduleError(ScheduleError::Kind::storedRulesUnreadable));
    }
    EXPECT_TRUE(runner.calls.isEmpty());
    EXPECT_EQ(coordinator().getSettings().lastRunDate(), std::nullopt);
}

TEST_F(ScheduleCoordinatorTest, WithoutAnEnabledRuleNothingIsReadOrRecorded)
{
    storeRules(preferences, {rule("Off", false)});
    switchOn(ScheduleFrequency::daily());
    // With only disabled rules, a run writes nothing to the preferences.
    const int writes = preferences.writeCount();

    const PlanExecutionSummary summary = coordinator().executeScheduledRun(runner);

    EXPECT_TRUE(runner.calls.isEmpty());
    EXPECT_EQ(summary.itemsProcessed(), 0);
    EXPECT_EQ(summary.bytesReclaimed(), 0);
    EXPECT_EQ(preferences.writeCount(), writes);
    EXPECT_TRUE(center.posted.isEmpty());
}

TEST_F(ScheduleCoordinatorTest, HandsEnabledRulesAndEveryEntryToTheRunnerThenRecordsAndNotifies)
{
    const CleanupRule first = rule("First", true);
    const CleanupRule second = rule("Second", true);
    // Only the two enabled rules, in stored order, reach the runner.
    storeRules(preferences, {first, rule("Off", false), second});
    switchOn(ScheduleFrequency::weekly());
    const QString recentInstaller = home.makeFile(QStringLiteral("Downloads/recent.dmg"), "12345");
    const QString oldInstaller = home.makeFile(QStringLiteral("Downloads/Sub/old.dmg"));
    const QString preferencesFile = home.makeFile(QStringLiteral("Downloads/Preferences/com.apple.dock.plist"));
    // Hidden entries, entries inside hidden folders and the contents of the .app bundle must not
    // be listed.
    home.makeFile(QStringLiteral("Downloads/.hidden.dmg"));
    home.makeFile(QStringLiteral("Downloads/.cache/inside.dmg"));
    home.makeFile(QStringLiteral("Downloads/Tool.app/Contents/inside.dmg"));
    setModified(recentInstaller, clock.now().addSecs(-6 * day));
    setModified(oldInstaller, clock.now().addSecs(-8 * day));

    const PlanExecutionSummary summary = coordinator().executeScheduledRun(runner);

    EXPECT_EQ(summary, runner.answer);
    ASSERT_EQ(runner.calls.size(), 1);
    const RecordingRuleRunner::Call &call = runner.calls.at(0);
    EXPECT_EQ(call.rules, (QList<CleanupRule>{first, second}));
    EXPECT_EQ(call.allowedRoots, QStringList{downloads});

    QMap<QString, qsizetype> byPath;
    for (qsizetype index = 0; index < call.candidates.size(); ++index)
        byPath.insert(call.candidates.at(index).url(), index);
    const auto candidate = [&](const QString &path) -> const FileItem & {
        return call.candidates.at(byPath.value(path));
    };
    // Folders appear as candidates themselves, next to the files; QMap keys come back sorted by
    // path.
    EXPECT_EQ(byPath.keys(),
              (QStringList{downloads + QStringLiteral("/Preferences"), preferencesFile,
                           downloads + QStringLiteral("/Sub"), oldInstaller,
                           downloads + QStringLiteral("/Tool.app"), recentInstaller}));

    const FileItem &recent = candidate(recentInstaller);
    EXPECT_EQ(recent.relativePath(), QStringLiteral("recent.dmg"));
    EXPECT_EQ(recent.fileSize(), 5);
    EXPECT_EQ(recent.createdDate(), clock.now());
    EXPECT_EQ(recent.lastModifiedDate(), clock.now().addSecs(-6 * day));
    EXPECT_EQ(recent.category(), ScanCategory::oldDownloads);
    // The file changed 6 days ago is labelled review and left unselected, while the one changed 8
    // days ago is labelled safe and selected.
    EXPECT_EQ(recent.riskLabel(), RiskLabel::review);
    EXPECT_FALSE(recent.isSelected());
    EXPECT_EQ(candidate(oldInstaller).riskLabel(), RiskLabel::safe);
    EXPECT_TRUE(candidate(oldInstaller).isSelected());
    EXPECT_EQ(candidate(preferencesFile).riskLabel(), RiskLabel::manual);
    // A folder candidate is given a size of 0.
    EXPECT_EQ(candidate(downloads + QStringLiteral("/Sub")).fileSize(), 0);

    EXPECT_EQ(coordinator().getSettings().lastRunDate(), clock.now());
    // The run time is written back to the store, and the stored bytes equal the serialized
    // settings.
    EXPECT_EQ(preferences.data(settingsKey), json::toBytes(coordinator().getSettings().toJson()));
    EXPECT_EQ(center.posted,
              (QList<testing::RecordingNotificationCenter::Notification>{
                  {QStringLiteral("Sorrelby Mac Scheduled Cleanup Complete"),
                   QStringLiteral("Reclaimed 1.5 MB across 3 files. Tap to view details or undo.")}}));
}

TEST_F(ScheduleCoordinatorTest, ARunThatMovedNothingIsRecordedButNotAnnounced)
{
    storeRules(preferences, {rule("On", true)});
    switchOn(ScheduleFrequency::daily());
    // No items and no bytes reclaimed.
    runner.answer = PlanExecutionSummary(QUuid::createUuid(), 0, 0, clock.now());

    coordinator().executeScheduledRun(runner);

    EXPECT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(coordinator().getSettings().lastRunDate(), clock.now());
    // The run time is still recorded, but no notification is posted.
    EXPECT_TRUE(center.posted.isEmpty());
}

TEST_F(ScheduleCoordinatorTest, AFailedRuleRunIsPassedOnWithNothingRecorded)
{
    storeRules(preferences, {rule("On", true)});
    switchOn(ScheduleFrequency::daily());
    runner.duringRun = [] { throw RuleRunFailed(); };

    // The runner's exception passes through unchanged, and neither a run time nor a notification
    // is left behind.
    EXPECT_THROW(coordinator().executeScheduledRun(runner), RuleRunFailed);
    EXPECT_EQ(coordinator().getSettings().lastRunDate(), std::nullopt);
    EXPECT_TRUE(center.posted.isEmpty());
}

TEST_F(ScheduleCoordinatorTest, SettingsChangedDuringTheRunSurviveTheRecordedRunTime)
{
    storeRules(preferences, {rule("On", true)});
    switchOn(ScheduleFrequency::daily());
    // The settings screen of this process saves while the rules run.
    runner.duringRun = [this] { coordinator().updateSettings(ScheduleSettings(true, ScheduleFrequency::monthly())); };

    coordinator().executeScheduledRun(runner);

    // Recording the run time keeps the monthly frequency saved during the run instead of restoring
    // the daily settings read before it.
    EXPECT_EQ(coordinator().getSettings(), ScheduleSettings(true, ScheduleFrequency::monthly(), true, clock.now()));

    // The same from the window, another process, while the scheduled run's rules run.
    RuleEngine engine(preferences, clock);
    ScheduleCoordinator window(preferences, engine, fileAccess, notifications, clock, [] { return std::nullopt; });
    // A day later, so the second run records a new time.
    clock.advance(day);
    runner.duringRun = [&window] { window.updateSettings(ScheduleSettings(true, ScheduleFrequency::weekly())); };

    coordinator().executeScheduledRun(runner);

    const ScheduleSettings expected(true, ScheduleFrequency::weekly(), true, clock.now());
    EXPECT_EQ(coordinator().getSettings(), expected);
    // Both coordinators end with the window's weekly frequency and the second run's time.
    EXPECT_EQ(window.getSettings(), expected);
}

} // namespace
} // namespace halvane
