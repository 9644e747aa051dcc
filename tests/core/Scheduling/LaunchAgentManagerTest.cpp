/*
 * Tests that LaunchAgentManager writes a property-list document matching a golden file for each
 * schedule frequency, and that installing through SystemdAgentLoader also writes a user service
 * and timer unit and drives `systemctl --user` through a RecordingCommandRunner that records each
 * command line and answers as a test tells it. The fixture builds a temporary home, then the
 * runner, a loader over that runner and a manager over that loader. Other tests check XML
 * escaping, XDG_CONFIG_HOME, the wording of failed commands, repeated uninstalls and an install
 * that stops before systemd is called.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QVariantList>

#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/PropertyList.h"
#include "HalvaneCore/Platform/SystemdAgentLoader.h"
#include "HalvaneCore/Scheduling/LaunchAgentManager.h"
#include "support/GoldenFile.h"
#include "support/QtPrinters.h"
#include "support/RecordingCommandRunner.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

const QString executable = QStringLiteral("/usr/bin/halvane");

// Reads a file whole; a file that cannot be opened yields the text "(missing)", so a comparison
// with a golden file fails and shows that the file is absent.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Builds one expected command line. For example, {"daemon-reload"} gives ["systemctl", "--user",
// "daemon-reload"].
QStringList systemctl(std::initializer_list<const char *> arguments)
{
    QStringList line{QStringLiteral("systemctl"), QStringLiteral("--user")};
    for (const char *argument : arguments)
        line.append(QString::fromLatin1(argument));
    return line;
}

const QStringList reload = systemctl({"daemon-reload"});
const QStringList enable = systemctl({"enable", "--now", "vir.ozarivurezi.ruzezuv.timer"});
const QStringList disable = systemctl({"disable", "--now", "vir.ozarivurezi.ruzezuv.timer"});

class LaunchAgentManagerTest : public ::testing::Test
{
protected:
    // Loads an expected document by its path under the golden folders, passing the temporary
    // home's path to testing::goldenFile.
    QByteArray golden(const QString &name) const { return testing::goldenFile(name, home.path()); }
    QString unitPath(const char *suffix) const
    {
        // Unit files are expected under the default user config folder of the temporary home,
        // unless a test points XDG_CONFIG_HOME elsewhere.
        return home.filePath(QStringLiteral(".config/systemd/user/vir.ozarivurezi.ruzezuv") + QLatin1String(suffix));
    }

    testing::TemporaryHome home;
    testing::RecordingCommandRunner runner;
    // Members are built in declaration order, so the runner exists before the loader takes it and
    // the loader exists before the manager takes it.
    SystemdAgentLoader loader{runner};
    LaunchAgentManager manager{loader};
};

TEST_F(LaunchAgentManagerTest, WritesThePropertyListByteForByteForEachFrequency)
{
    const struct
    {
        ScheduleFrequency frequency;
        const char *golden;
    } cases[] = {
        {ScheduleFrequency::daily(), "launch-agent-daily.plist"},
        {ScheduleFrequency::weekly(), "launch-agent-weekly.plist"},
        {ScheduleFrequency::monthly(), "launch-agent-monthly.plist"},
        {ScheduleFrequency::onLowDiskSpace(15), "launch-agent-low-space.plist"},
        {ScheduleFrequency::onLowDiskSpace(1), "launch-agent-low-space.plist"},
    };
    for (const auto &testCase : cases) {
        // Names the golden file in any failure message, so a failing row of the loop can be told
        // apart.
        SCOPED_TRACE(testCase.golden);
        const QByteArray expected = golden(QStringLiteral("core/Scheduling/golden/") + QLatin1String(testCase.golden));
        EXPECT_EQ(LaunchAgentManager::generatePlistContent(executable, testCase.frequency).toUtf8(), expected);
        // install returns the plist path under Library/LaunchAgents, and the file written there
        // must match the generated text byte for byte.
        EXPECT_EQ(manager.install(executable, testCase.frequency),
                  home.filePath(QStringLiteral("Library/LaunchAgents/vir.ozarivurezi.ruzezuv.plist")));
        EXPECT_EQ(contents(LaunchAgentManager::plistFileURL()), expected);
    }
}

TEST_F(LaunchAgentManagerTest, PathsWithXmlCharactersReadBackAsThemselves)
{
    const QString oddExecutable = QStringLiteral("/opt/Tom & Jerry <beta>/\"halvane\"");
    const QByteArray document =
        LaunchAgentManager::generatePlistContent(oddExecutable, ScheduleFrequency::daily()).toUtf8();
    // The ampersand and angle brackets are escaped as entities, while the double quotes are left
    // as they are inside the string element.
    EXPECT_TRUE(document.contains("<string>/opt/Tom &amp; Jerry &lt;beta&gt;/\"halvane\"</string>"));

    const std::optional<QVariantMap> plist = PropertyList::fromData(document);
    ASSERT_TRUE(plist);
    EXPECT_EQ(plist->value(QStringLiteral("ProgramArguments")).toList(),
              (QVariantList{oddExecutable, QStringLiteral("--scheduled-run")}));
    // A daily schedule is written as an interval of 86400 seconds, that is 24 × 3600.
    EXPECT_EQ(plist->value(QStringLiteral("StartInterval")).toLongLong(), 86400);
}

TEST_F(LaunchAgentManagerTest, InstallTurnsTheAgentIntoASystemdTimer)
{
    manager.install(executable, ScheduleFrequency::weekly());

    EXPECT_TRUE(QDir(LaunchAgentManager::logsDirectory()).exists());
    EXPECT_EQ(contents(unitPath(".service")), golden(QStringLiteral("core/Platform/golden/vir.ozarivurezi.ruzezuv.service")));
    EXPECT_EQ(contents(unitPath(".timer")),
              golden(QStringLiteral("core/Platform/golden/vir.ozarivurezi.ruzezuv-weekly.timer")));
    // Nothing was loaded yet, so there is nothing to unload.
    EXPECT_EQ(runner.commandLines(), (QList<QStringList>{reload, enable}));
    // Each systemctl call is given SystemdAgentLoader::commandTimeout.
    for (const auto &call : runner.calls)
        EXPECT_EQ(call.timeout, SystemdAgentLoader::commandTimeout);

    // A new frequency replaces the loaded timer.
    runner.calls.clear();
    manager.install(executable, ScheduleFrequency::onLowDiskSpace(15));
    EXPECT_EQ(contents(unitPath(".timer")),
              golden(QStringLiteral("core/Platform/golden/vir.ozarivurezi.ruzezuv-low-space.timer")));
    // Because a timer is now loaded, the second install first disables it and reloads, then
    // reloads again after writing the new units and enables the timer.
    EXPECT_EQ(runner.commandLines(), (QList<QStringList>{disable, reload, reload, enable}));
}

TEST_F(LaunchAgentManagerTest, UnitsGoToTheConfigFolderTheUserChose)
{
    const QString configHome = home.makeFolder(QStringLiteral("elsewhere/config"));
    // The test sets XDG_CONFIG_HOME to a folder inside the temporary home, so the units must be
    // written there and not under the default .config.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));

    manager.install(executable, ScheduleFrequency::daily());

    EXPECT_TRUE(QFile::exists(configHome + QStringLiteral("/systemd/user/vir.ozarivurezi.ruzezuv.timer")));
    EXPECT_FALSE(QFile::exists(unitPath(".timer")));
}

TEST_F(LaunchAgentManagerTest, AFailedLoadReachesTheCaller)
{
    const struct
    {
        const char *label;
        // Only the first three fields are read here: whether the command started, whether it timed
        // out and its exit status; the last field carries the error output quoted in the message.
        CommandRunner::Result answer;
        const char *description;
    } cases[] = {
        {"refused", {true, false, 1, {}, "Failed to connect to bus: No medium found\n"},
         "systemctl --user enable --now vir.ozarivurezi.ruzezuv.timer failed (exit status 1): Failed to connect to "
         "bus: No medium found"},
        {"silent", {true, false, 4, {}, {}},
         "systemctl --user enable --now vir.ozarivurezi.ruzezuv.timer failed (exit status 4)."},
        {"hung", {true, true, -1, {}, {}},
         "systemctl --user enable --now vir.ozarivurezi.ruzezuv.timer did not finish within 30 seconds."},
        {"missing", {}, "systemctl --user daemon-reload could not be started."},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        runner.answer = [&](const QStringList &arguments) {
            // A command that could not start fails on every call; otherwise only the enable
            // command fails and all others succeed.
            const bool failsHere = !testCase.answer.started || arguments.contains(QStringLiteral("enable"));
            return failsHere ? testCase.answer : testing::RecordingCommandRunner::success();
        };
        try {
            manager.install(executable, ScheduleFrequency::daily());
            // Reached only when install returns normally, which counts as a failure of this test.
            ADD_FAILURE() << "reported success";
        } catch (const PlatformError &error) {
            EXPECT_EQ(error.description(), QString::fromUtf8(testCase.description));
        }
    }
}

TEST_F(LaunchAgentManagerTest, UninstallStopsTheTimerAndRemovesEveryFile)
{
    manager.install(executable, ScheduleFrequency::daily());
    runner.calls.clear();
    // A user systemd that does not answer does not stop the files from going.
    runner.answer = [](const QStringList &) { return CommandRunner::Result{true, false, 1, {}, {}}; };

    manager.uninstall();

    // Uninstall still disables the timer and reloads, and it removes both unit files even though
    // both commands failed.
    EXPECT_EQ(runner.commandLines(), (QList<QStringList>{disable, reload}));
    EXPECT_FALSE(manager.isInstalled());
    EXPECT_FALSE(QFile::exists(unitPath(".service")));
    EXPECT_FALSE(QFile::exists(unitPath(".timer")));

    runner.calls.clear();
    // A second uninstall finds nothing installed and calls no command at all.
    manager.uninstall();
    EXPECT_TRUE(runner.calls.isEmpty());
}

TEST_F(LaunchAgentManagerTest, AFolderThatCannotBeMadeStopsTheInstallBeforeSystemd)
{
    // A plain file sits where the LaunchAgents folder must go, so the folder cannot be made.
    home.makeFile(QStringLiteral("Library/LaunchAgents"), "a file where the folder belongs");

    EXPECT_THROW(manager.install(executable, ScheduleFrequency::daily()), PlatformError);
    // The failure comes before any systemctl call and before any timer unit is written.
    EXPECT_TRUE(runner.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(unitPath(".timer")));
}

} // namespace
} // namespace halvane
