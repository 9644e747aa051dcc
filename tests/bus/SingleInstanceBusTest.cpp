#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTemporaryDir>

#include "HalvaneApp/ApplicationShell.h"
#include "HalvaneApp/Desktop/SingleInstance.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"

namespace halvane {
namespace {

// The program itself, drawn off screen in a home of its own, on this test's private bus.
class Program final
{
public:
    Program()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10'000))
                m_process.kill();
            m_process.waitForFinished(10'000);
        }
    }

    void start() { m_process.start(QStringLiteral(HALVANE_PROGRAM), {}); }
    QProcess &process() { return m_process; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

bool nameIsTaken()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(SingleInstance::serviceName));
}

// The first start (this test's own window) is brought forward by a second start of the
// program, which then leaves at once.
TEST(SingleInstanceBusTest, ASecondStartBringsTheFirstWindowForwardAndLeaves)
{
    SingleInstance first(QDBusConnection::sessionBus());
    ASSERT_EQ(first.claim(), SingleInstance::Role::first);
    testing::FakeAppServices fakes;
    ApplicationShell shell(fakes.services(), &first);
    // The window was closed; the program went on in the panel.
    shell.window().show();
    shell.window().close();
    ASSERT_FALSE(shell.window().isVisible());

    Program second;
    second.start();
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return second.process().state() == QProcess::NotRunning; }, 60'000));

    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_TRUE(shell.window().isVisible());
    EXPECT_TRUE(nameIsTaken());
}

// A running program answers a later start, and keeps running.
TEST(SingleInstanceBusTest, TheRunningProgramAnswersALaterStart)
{
    Program running;
    running.start();
    ASSERT_TRUE(testing::processEventsUntil([] { return nameIsTaken(); }, 60'000));

    SingleInstance later(QDBusConnection::sessionBus());
    int activations = 0;
    QObject::connect(&later, &SingleInstance::activationRequested, &later, [&activations] { ++activations; });
    EXPECT_EQ(later.claim(), SingleInstance::Role::another);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(running.process().state(), QProcess::Running);
}

} // namespace
} // namespace halvane
