/*
 * Checks that HeadlessScheduledRun::isRequested answers true only when some argument is exactly
 * "--scheduled-run". It runs a table of argument lists, each with a program path put in front, and
 * ends with a case where the option is the sole argv entry.
 */
#include <vector>

#include <gtest/gtest.h>

#include "HalvaneApp/HeadlessScheduledRun.h"

namespace halvane {
namespace {

struct ArgumentsCase
{
    const char *label;
    std::vector<const char *> arguments; // after the program's path
    bool headless;
};

TEST(HeadlessScheduledRunTest, OnlyTheExactOptionAnywhereStartsHeadless)
{
    const std::vector<ArgumentsCase> cases{
        {"the option alone", {"--scheduled-run"}, true},
        {"after and before other arguments", {"-v", "--scheduled-run", "--other"}, true},
        {"no arguments", {}, false},
        {"the option with a value", {"--scheduled-run=1"}, false},
        {"another letter case", {"--Scheduled-Run"}, false},
        {"without its hyphens", {"scheduled-run"}, false},
        {"with one hyphen", {"-scheduled-run"}, false},
        {"the option inside another argument", {"x--scheduled-run"}, false},
    };
    for (const ArgumentsCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Each case gets a program path in front, so argc counts it as a real launch would; that
        // path is never the option.
        std::vector<const char *> argv{"/usr/bin/halvane"};
        argv.insert(argv.end(), testCase.arguments.begin(), testCase.arguments.end());
        EXPECT_EQ(HeadlessScheduledRun::isRequested(int(argv.size()), argv.data()), testCase.headless);
    }
    // The program's own path counts as an argument too.
    const char *const pathOnly[] = {"--scheduled-run"};
    // argv[0] is searched as well: a one-entry array holding only the option still reports a
    // headless start.
    EXPECT_TRUE(HeadlessScheduledRun::isRequested(1, pathOnly));
}

} // namespace
} // namespace halvane
