#pragma once

#include <QLatin1StringView>

namespace halvane {

class RuleRunner;
class ScheduleCoordinator;

// The program as its launch agent starts it, with "--scheduled-run": one scheduled cleanup
// (which runs nothing while the schedule is off, below the threshold for the low-space
// frequency only, and never over an unreadable rule list), then one auto-organize pass,
// and the process ends with status 0. It is the window's core code without a display: no
// QApplication, no platform plugin, no window. A failure of the cleanup is written to
// standard error and otherwise dropped; the agent starts the program again at its next
// interval.
class HeadlessScheduledRun final
{
public:
    static constexpr QLatin1StringView option{"--scheduled-run"};

    // Whether one of the arguments, the program's path included, is exactly the option
    // ("--scheduled-run=1", "--Scheduled-Run" or "scheduled-run" are not).
    static bool isRequested(int argc, const char *const *argv);

    // The whole headless program over the shared coordinator and rule engine, on the
    // calling (main) thread, with a QCoreApplication for the session bus. Returns 0.
    static int exec(int &argc, char **argv);

    explicit HeadlessScheduledRun(ScheduleCoordinator &coordinator, RuleRunner &ruleRunner);

    // The sequence: the scheduled cleanup, then the auto-organize pass. Never throws.
    void run();

private:
    void runScheduledCleanup();
    // One auto-organize pass over the watched folders when auto-organize is switched on,
    // with no last-run time or count stored; a failure is written to standard error.
    void runAutoOrganizePass();

    ScheduleCoordinator &m_coordinator;
    RuleRunner &m_ruleRunner;
};

} // namespace halvane
