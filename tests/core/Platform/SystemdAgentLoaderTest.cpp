/*
 * Tests SystemdAgentLoader, which reads a property list describing an interval job and writes
 * systemd user units from it. Two tests use a RecordingCommandRunner: one checks the written
 * .service file, and the other checks that PlatformError is thrown before any command runs. The
 * system test runs the real systemctl --user to install and remove a timer. It is skipped when no
 * user service manager answers, or when that manager does not read units from the user's
 * configuration folder.
 */
#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QFile>

#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/ProcessCommandRunner.h"
#include "HalvaneCore/Platform/SystemdAgentLoader.h"
#include "support/QtPrinters.h"
#include "support/RecordingCommandRunner.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

using namespace std::chrono_literals;

// Builds an interval job: a Label, a program followed by --scheduled-run, and StartInterval 3600.
// The program is HTML-escaped so that quotes and ampersands in a path stay valid XML; the label is
// inserted as given.
QByteArray agentPlist(const QString &label, const QString &program)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                          "<key>Label</key><string>%1</string>\n"
                          "<key>ProgramArguments</key><array><string>%2</string><string>--scheduled-run</string></array>\n"
                          "<key>StartInterval</key><integer>3600</integer>\n"
                          "</dict>\n</plist>")
        .arg(label, program.toHtmlEscaped())
        .toUtf8();
}

// Reads a whole file and gives empty bytes when the file cannot be opened. A unit that was never
// written therefore fails the content checks without throwing.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SystemdAgentLoaderTest, WritesTheCommandSoSystemdExpandsNothingInIt)
{
    testing::TemporaryHome home;
    testing::RecordingCommandRunner runner;
    SystemdAgentLoader loader(runner);
    const QString plist = home.makeFile(QStringLiteral("agent.plist"),
                                        agentPlist(QStringLiteral("agent"), QStringLiteral("/opt/my app/100%/$HOME \"x\"\\bin")));

    loader.load(plist);

    const QByteArray service = contents(home.filePath(QStringLiteral(".config/systemd/user/agent.service")));
    // Expected form: each argument in double quotes, % doubled to %%, $ doubled to $$, and quotes
    // and backslashes escaped with a backslash. systemd then passes the path through as written.
    EXPECT_TRUE(service.contains("\nExecStart=\"/opt/my app/100%%/$$HOME \\\"x\\\"\\\\bin\" \"--scheduled-run\"\n"))
        << service.constData();
    // Without a process type, I/O priority or output paths the job runs as systemd starts any.
    EXPECT_FALSE(service.contains("Nice="));
    EXPECT_FALSE(service.contains("StandardOutput="));
}

TEST(SystemdAgentLoaderTest, RefusesAPropertyListThatIsNoIntervalJob)
{
    testing::TemporaryHome home;
    testing::RecordingCommandRunner runner;
    SystemdAgentLoader loader(runner);
    const QString noInterval = home.makeFile(
        QStringLiteral("a.plist"), agentPlist(QStringLiteral("agent"), QStringLiteral("/bin/true")).replace("3600", "0"));
    const QString badLabel = home.makeFile(QStringLiteral("b.plist"),
                                           agentPlist(QStringLiteral("a/b"), QStringLiteral("/bin/true")));
    const QString notAList = home.makeFile(QStringLiteral("c.plist"), "Label = agent");

    for (const QString &plist : {noInterval, badLabel, notAList})
        EXPECT_THROW(loader.load(plist), PlatformError) << plist.toStdString();
    // Validation must fail before the loader runs any systemctl command.
    EXPECT_TRUE(runner.calls.isEmpty());
}

// The user's own systemd, where one runs: it reads units from its own configuration
// folder, so this test writes a timer of its own label there and removes it again.
TEST(SystemdAgentLoaderSystemTest, InstallsAndRemovesARealTimer)
{
    ProcessCommandRunner runner;
    // Asks the user manager for UnitPath, the space-separated list of folders it reads units from.
    // A failure here means no user manager is running.
    const CommandRunner::Result probe = runner.run(
        QStringLiteral("systemctl"), {QStringLiteral("--user"), QStringLiteral("show"), QStringLiteral("--property=UnitPath"),
                                      QStringLiteral("--value")},
        10s);
    if (!probe.succeeded()) {
        GTEST_SKIP() << "systemctl --user does not answer on this machine (no user service manager): "
                     << probe.standardError.trimmed().constData();
    }
    // The home is taken from the password database and not from the environment, because the real
    // systemd reads the real user's folder and not the temporary home.
    const passwd *user = ::getpwuid(::getuid());
    const QString configHome = QFile::decodeName(user ? user->pw_dir : "") + QStringLiteral("/.config");
    const QStringList unitPaths = QString::fromLocal8Bit(probe.standardOutput).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!unitPaths.contains(configHome + QStringLiteral("/systemd/user")))
        GTEST_SKIP() << "the user's systemd does not read units from " << configHome.toStdString();

    testing::TemporaryHome home;
    // XDG_CONFIG_HOME is pointed at the real configuration folder so that the loader writes into
    // the unit folder systemd reads.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    // The process id keeps the label unique to this run, so the test does not collide with other
    // runs or with real units.
    const QString label = QStringLiteral("vir.ozarivurezi.ruzezuv.test%1").arg(::getpid());
    const QString timer = label + QStringLiteral(".timer");
    const QString plist = home.makeFile(QStringLiteral("agent.plist"), agentPlist(label, QStringLiteral("/bin/true")));
    SystemdAgentLoader loader(runner);
    const auto systemctl = [&](const char *verb) {
        return runner.run(QStringLiteral("systemctl"), {QStringLiteral("--user"), QString::fromLatin1(verb), timer}, 10s);
    };

    // Failures are recorded and not rethrown, so that unload below always runs and removes the
    // timer.
    try {
        loader.load(plist);
        EXPECT_EQ(systemctl("is-enabled").standardOutput.trimmed(), "enabled");
        EXPECT_EQ(systemctl("is-active").standardOutput.trimmed(), "active");
    } catch (const PlatformError &error) {
        ADD_FAILURE() << error.description().toStdString();
    }

    // Unloading must delete the timer file, and systemctl must no longer report the timer as
    // active.
    loader.unload(plist);
    EXPECT_FALSE(QFile::exists(SystemdAgentLoader::unitFolder() + QLatin1Char('/') + timer));
    EXPECT_FALSE(systemctl("is-active").succeeded());
}

} // namespace
} // namespace halvane
