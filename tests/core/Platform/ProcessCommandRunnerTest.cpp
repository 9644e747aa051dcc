/*
 * Runs real child processes through ProcessCommandRunner and checks the Result it reports: whether
 * the program started, its exit status, stdout and stderr kept apart as bytes, and whether the
 * time limit stopped it.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "HalvaneCore/Platform/ProcessCommandRunner.h"

namespace halvane {
namespace {

using namespace std::chrono_literals;

TEST(ProcessCommandRunnerTest, ReportsExitStatusAndOutput)
{
    ProcessCommandRunner runner;
    const CommandRunner::Result result =
        runner.run(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3")}, 10s);
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.standardOutput, "out\n");
    EXPECT_EQ(result.standardError, "err\n");

    EXPECT_TRUE(runner.run(QStringLiteral("true"), {}, 10s).succeeded());
    // A program that cannot be found gives started false in the result; no exception is thrown.
    EXPECT_FALSE(runner.run(QStringLiteral("halvane-no-such-program"), {}, 10s).started);
}

TEST(ProcessCommandRunnerTest, StopsAChildThatOutlivesItsTime)
{
    ProcessCommandRunner runner;
    QElapsedTimer clock;
    clock.start();
    const CommandRunner::Result result = runner.run(QStringLiteral("sleep"), {QStringLiteral("30")}, 200ms);
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.timedOut);
    EXPECT_FALSE(result.succeeded());
    // Ten seconds is far less than the 30-second sleep, so a pass shows the child was stopped near
    // its 200 ms limit and was not waited for.
    EXPECT_LT(clock.elapsed(), 10000);
}

} // namespace
} // namespace halvane
