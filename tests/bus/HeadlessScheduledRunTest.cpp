#include <vector>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>
#include <QProcess>
#include <QTimeZone>

#include "HalvaneCore/AutoOrganize/AutoOrganizeSettings.h"
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettingsStore.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/FreedesktopTrash.h"
#include "HalvaneCore/Platform/SettingsPreferencesStore.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "HalvaneCore/Rules/RuleEngine.h"
#include "HalvaneCore/Scheduling/ScheduleCoordinator.h"
#include "HalvaneCore/Scheduling/ScheduleSettings.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "bus/NotificationServer.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"
#include "support/TrashCli.h"

namespace halvane {
namespace {

// The program itself, as the launch agent starts it.
const QString program = QStringLiteral(HALVANE_EXECUTABLE);

QByteArray rulesJson(const QList<CleanupRule> &rules)
{
    QJsonArray array;
    for (const CleanupRule &rule : rules)
        array.append(rule.toJson());
    return json::toBytes(array);
}

// Every file and folder in the home with its size and modification time: what a run that
// does nothing must leave exactly as it was.
QMap<QString, QString> snapshot(const QString &home)
{
    QMap<QString, QString> entries;
    QDirIterator walk(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry = walk.nextFileInfo();
        entries.insert(entry.filePath(), QStringLiteral("%1 %2").arg(entry.isDir() ? 0 : entry.size())
                                             .arg(entry.lastModified().toMSecsSinceEpoch()));
    }
    return entries;
}

struct Started
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString standardError;
};

// Runs the program in the temporary home, with no display of any kind.
Started runProgram(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitCode(), process.exitStatus(), QString::fromLocal8Bit(process.readAllStandardError())};
}

void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// A home whose Desktop holds an old screenshot and a recent one, the built-in rules stored
// as the user's list, and a notification server on the session bus.
class HeadlessScheduledRunTest : public ::testing::Test
{
protected:
    HeadlessScheduledRunTest()
    {
        home.makeFolder(QStringLiteral("Downloads"));
        setModified(oldScreenshot, QDateTime::currentDateTimeUtc().addDays(-40));
        store(RuleEngine::storageKey, rulesJson(BuiltInRuleTemplates::defaultRules()));
    }

    void store(QLatin1StringView key, const QByteArray &value)
    {
        SettingsPreferencesStore().setValue(QString(key), value);
    }

    void storeSchedule(const ScheduleSettings &settings)
    {
        store(ScheduleCoordinator::storageKey, json::toBytes(settings.toJson()));
    }

    ScheduleSettings storedSchedule() const
    {
        const std::optional<QByteArray> data =
            SettingsPreferencesStore().data(QString(ScheduleCoordinator::storageKey));
        return data ? ScheduleSettings::fromJson(json::objectFromBytes(*data)) : ScheduleSettings();
    }

    testing::TemporaryHome home;
    const QString oldScreenshot = home.makeFile(QStringLiteral("Desktop/Screenshot 2026-01-02 at 10.00.00.png"), "old");
    const QString newScreenshot = home.makeFile(QStringLiteral("Desktop/Screenshot 2026-03-13 at 10.00.00.png"), "new");
    testing::NotificationServer notifications;
};

TEST_F(HeadlessScheduledRunTest, RunsTheEnabledRulesRecordsTheRunAndTellsTheUser)
{
    ASSERT_TRUE(notifications.isRegistered());
    storeSchedule(ScheduleSettings(true, ScheduleFrequency::daily()));

    // The option may come after other arguments.
    const Started started = runProgram({QStringLiteral("-v"), QStringLiteral("--scheduled-run")});

    ASSERT_EQ(started.exitStatus, QProcess::NormalExit) << started.standardError.toStdString();
    EXPECT_EQ(started.exitCode, 0) << started.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(oldScreenshot));
    EXPECT_TRUE(QFileInfo::exists(newScreenshot));
    const QStringList trashed = testing::trashListLines(home.path());
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_TRUE(trashed.first().endsWith(QLatin1Char(' ') + oldScreenshot)) << trashed.first().toStdString();

    testing::ManualClock clock;
    FreedesktopTrash trash(clock);
    UndoJournal journal(trash, clock);
    const QList<CleanupRunSummary> runs = journal.getRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.first().itemCount(), 1);

    const ScheduleSettings schedule = storedSchedule();
    EXPECT_TRUE(schedule.isEnabled());
    ASSERT_TRUE(schedule.lastRunDate().has_value());
    EXPECT_LE(qAbs(schedule.lastRunDate()->secsTo(QDateTime::currentDateTimeUtc())), 300);

    const QList<testing::NotificationServer::Received> received = notifications.received();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().summary, QStringLiteral("Sorrelby Mac Scheduled Cleanup Complete"));
    EXPECT_EQ(received.first().body, QStringLiteral("Reclaimed 3 bytes across 1 files. Tap to view details or undo."));

    // Restoring the run brings the screenshot back.
    EXPECT_EQ(journal.restoreRun(runs.first().runId()).restoredCount, 1);
    EXPECT_TRUE(QFileInfo::exists(oldScreenshot));
}

struct IdleCase
{
    const char *label;
    ScheduleSettings schedule;
    std::optional<QByteArray> rules; // replaces the stored built-in rules
    bool reportsAFailure = false;
};

// Each of these starts finds nothing to do: the home, the preferences file included, is
// left exactly as it was, and the process still ends with status 0.
TEST_F(HeadlessScheduledRunTest, RunsNothingWhenThereIsNothingToRun)
{
    QList<CleanupRule> switchedOff = BuiltInRuleTemplates::defaultRules();
    for (CleanupRule &rule : switchedOff)
        rule.setEnabled(false);
    const std::vector<IdleCase> cases{
        {"the schedule is off", ScheduleSettings(false, ScheduleFrequency::daily()), std::nullopt},
        {"no rule is enabled", ScheduleSettings(true, ScheduleFrequency::daily()), rulesJson(switchedOff)},
        {"no rules at all", ScheduleSettings(true, ScheduleFrequency::daily()), QByteArray("[]")},
        {"more free space than the threshold", ScheduleSettings(true, ScheduleFrequency::onLowDiskSpace(0)),
         std::nullopt},
        // The templates the screen shows in its place are not the user's rules.
        {"the stored rule list cannot be read", ScheduleSettings(true, ScheduleFrequency::daily()),
         QByteArray("[{\"name\": \"half a rule\"}]"), true},
    };
    for (const IdleCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        storeSchedule(testCase.schedule);
        if (testCase.rules)
            store(RuleEngine::storageKey, *testCase.rules);
        const QMap<QString, QString> before = snapshot(home.path());

        const Started started = runProgram({QStringLiteral("--scheduled-run")});

        ASSERT_EQ(started.exitStatus, QProcess::NormalExit) << started.standardError.toStdString();
        EXPECT_EQ(started.exitCode, 0) << started.standardError.toStdString();
        EXPECT_EQ(snapshot(home.path()), before);
        EXPECT_EQ(started.standardError.contains(QLatin1String("Scheduled run failed: ")), testCase.reportsAFailure)
            << started.standardError.toStdString();
        store(RuleEngine::storageKey, rulesJson(BuiltInRuleTemplates::defaultRules()));
    }
    EXPECT_TRUE(notifications.received().isEmpty());
}

// After the cleanup (here: none, the schedule is off), one auto-organize pass when it is
// switched on: the screenshot made days ago (by its last change; it was born just now) goes
// into the Desktop's "Recents", the one changed a moment ago waits, and the pass is one
// journal run.
TEST_F(HeadlessScheduledRunTest, RunsOneAutoOrganizePassWhenItIsSwitchedOn)
{
    storeSchedule(ScheduleSettings(false, ScheduleFrequency::daily()));
    const QString desktop = home.filePath(QStringLiteral("Desktop"));
    store(AutoOrganizeSettingsStore::storageKey,
          json::toBytes(AutoOrganizeSettings(true, 3, {desktop}, false, std::nullopt, 0).toJson()));

    const Started started = runProgram({QStringLiteral("--scheduled-run")});

    EXPECT_EQ(started.exitCode, 0) << started.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(oldScreenshot));
    EXPECT_TRUE(QFileInfo::exists(newScreenshot));
    EXPECT_TRUE(QFileInfo::exists(desktop + QStringLiteral("/Recents/") + QFileInfo(oldScreenshot).fileName()));
    testing::ManualClock clock;
    FreedesktopTrash trash(clock);
    UndoJournal journal(trash, clock);
    ASSERT_EQ(journal.getRuns().size(), 1);
    EXPECT_EQ(journal.restoreRun(journal.getRuns().first().runId()).restoredCount, 1);
    EXPECT_TRUE(QFileInfo::exists(oldScreenshot));
}

TEST_F(HeadlessScheduledRunTest, RunsWhenFreeSpaceIsBelowTheThreshold)
{
    storeSchedule(ScheduleSettings(true, ScheduleFrequency::onLowDiskSpace(ScheduleFrequency::maximumThresholdGB)));

    const Started started = runProgram({QStringLiteral("--scheduled-run")});

    EXPECT_EQ(started.exitCode, 0) << started.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(oldScreenshot));
    EXPECT_TRUE(storedSchedule().lastRunDate().has_value());
}

} // namespace
} // namespace halvane
