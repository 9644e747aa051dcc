/*
 * Pins CleaningPlanSchema::validate: its six error messages, and which error a plan gets when
 * several checks could fail. The helpers build plans and steps with throwaway ids and fixed text.
 * validationError turns the thrown ValidationError into an optional, so each table case compares
 * with EXPECT_EQ against an expected error or none.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Agent/CleaningPlanSchema.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {

// Lets gtest print an error as its quoted description when a comparison fails. It sits in the
// halvane namespace so gtest's lookup finds it beside the type.
void PrintTo(const CleaningPlanValidationError &error, std::ostream *stream)
{
    *stream << '"' << error.description().toStdString() << '"';
}

namespace {

using ValidationError = CleaningPlanSchema::ValidationError;

// By default a step trashes and has only an age criterion of 1, which passes the filter check; the
// cases override the filter, action or destination to hit one check.
CleaningPlanStep step(const QString &target, CleaningFilter filter = CleaningFilter(std::nullopt, std::nullopt, 1),
                      PlannedAction action = PlannedAction::trash, std::optional<QString> destination = std::nullopt)
{
    return CleaningPlanStep(QUuid::createUuid(), target, std::move(filter), action, std::move(destination),
                            QStringLiteral("e"));
}

CleaningPlan plan(const QString &goal, QList<CleaningPlanStep> steps)
{
    return CleaningPlan(QUuid::createUuid(), goal, std::move(steps), QStringLiteral("s"), true, QDateTime());
}

// Returns the error validate throws, or nothing when the plan passes; any other exception passes
// through.
std::optional<ValidationError> validationError(const CleaningPlan &plan)
{
    try {
        CleaningPlanSchema::validate(plan);
    } catch (const ValidationError &error) {
        return error;
    }
    return std::nullopt;
}

TEST(CleaningPlanSchemaTest, TheSixMessagesInTheOrderOfTheChecks)
{
    // Each message is pinned word for word; the protected-folder message ends with the path
    // exactly as passed, blanks included.
    const struct
    {
        ValidationError error;
        const char *message;
    } messages[] = {
        {ValidationError::emptyGoal(), "The plan user goal cannot be empty."},
        {ValidationError::emptySteps(), "The cleaning plan must contain at least one step."},
        {ValidationError::missingTargetFolder(), "Every plan step must declare a target folder."},
        {ValidationError::protectedTargetFolder(QStringLiteral("  /x")), "Target folder is protected and prohibited:   /x"},
        {ValidationError::invalidDestinationFolder(), "Move actions must declare a valid non-empty destination folder."},
        {ValidationError::invalidFilterCriteria(), "Filter criteria must specify at least one filter attribute."},
    };
    for (const auto &[error, message] : messages)
        EXPECT_EQ(error.description(), QString::fromUtf8(message));
    // The protected-folder error keeps the path as written, so two spellings of the same folder
    // give unequal errors.
    EXPECT_NE(ValidationError::protectedTargetFolder(QStringLiteral("/usr")),
              ValidationError::protectedTargetFolder(QStringLiteral("/usr/")));
}

struct ValidationCase
{
    const char *label;
    CleaningPlan plan;
    std::optional<ValidationError> expected; // absent: passes
};

TEST(CleaningPlanSchemaTest, TheFirstFailingCheckDecides)
{
    testing::TemporaryHome home;
    const QString root = home.path();
    // A symbolic link inside the temporary home that points at /usr.
    const QString linkToUsr = root + QStringLiteral("/usr-link");
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr"), linkToUsr));
    // A default filter sets no criterion.
    const CleaningFilter none;
    // Empty lists and an empty string give no criterion. As the cases below show, a zero age, a
    // negative size or a single blank each still count as one.
    const CleaningFilter emptyLists(QList<ScanCategory>(), QStringList(), std::nullopt, std::nullopt, QString());
    // A plain folder under the temporary home, used as the target whenever a case is about
    // something other than the target.
    const QString downloads = root + QStringLiteral("/Downloads");

    // The goal is checked before the steps. The first step's empty filter is reported before the
    // second step's missing target, so steps are checked one at a time. A listed folder is caught
    // when written with a trailing slash, through dot-dot, with blanks around it or through a
    // link; the error keeps the text as written, only trimmed. Folders below a protected one, /etc
    // and a tilde path pass. Destinations are checked only on moves, and only for blankness.
    const std::vector<ValidationCase> cases{
        {"a blank goal before bad steps", plan(QStringLiteral("   \n"), {step(QString())}),
         ValidationError::emptyGoal()},
        {"no steps", plan(QStringLiteral("g"), {}), ValidationError::emptySteps()},
        {"a blank target", plan(QStringLiteral("g"), {step(QStringLiteral(" \t"))}),
         ValidationError::missingTargetFolder()},
        {"the second step has no target", plan(QStringLiteral("g"), {step(downloads), step(QString())}),
         ValidationError::missingTargetFolder()},
        {"the first step's empty filter stops it", plan(QStringLiteral("g"), {step(downloads, none), step(QString())}),
         ValidationError::invalidFilterCriteria()},
        {"the root", plan(QStringLiteral("g"), {step(QStringLiteral("/"))}),
         ValidationError::protectedTargetFolder(QStringLiteral("/"))},
        {"a trailing slash", plan(QStringLiteral("g"), {step(QStringLiteral("/System/"))}),
         ValidationError::protectedTargetFolder(QStringLiteral("/System/"))},
        {"reached through dot-dot", plan(QStringLiteral("g"), {step(QStringLiteral("/usr/share/.."))}),
         ValidationError::protectedTargetFolder(QStringLiteral("/usr/share/.."))},
        {"written with blanks around it", plan(QStringLiteral("g"), {step(QStringLiteral("  /Library  "))}),
         ValidationError::protectedTargetFolder(QStringLiteral("/Library"))},
        {"a link that resolves to one", plan(QStringLiteral("g"), {step(linkToUsr)}),
         ValidationError::protectedTargetFolder(linkToUsr)},
        {"/bin, whatever it links to", plan(QStringLiteral("g"), {step(QStringLiteral("/bin"))}),
         ValidationError::protectedTargetFolder(QStringLiteral("/bin"))},
        {"inside a protected folder", plan(QStringLiteral("g"), {step(QStringLiteral("/System/Library"))}), {}},
        {"a subfolder of /usr", plan(QStringLiteral("g"), {step(QStringLiteral("/usr/share"))}), {}},
        {"/etc is not on the list", plan(QStringLiteral("g"), {step(QStringLiteral("/etc"))}), {}},
        {"a tilde is a relative name", plan(QStringLiteral("g"), {step(QStringLiteral("~/Downloads"))}), {}},
        {"a move without destination",
         plan(QStringLiteral("g"), {step(downloads, CleaningFilter(std::nullopt, std::nullopt, 1), PlannedAction::move)}),
         ValidationError::invalidDestinationFolder()},
        {"a move to blanks",
         plan(QStringLiteral("g"), {step(downloads, CleaningFilter(std::nullopt, std::nullopt, 1), PlannedAction::move,
                                         QStringLiteral("   "))}),
         ValidationError::invalidDestinationFolder()},
        {"a trash step's blank destination is not looked at",
         plan(QStringLiteral("g"), {step(downloads, CleaningFilter(std::nullopt, std::nullopt, 1), PlannedAction::trash,
                                         QStringLiteral(""))}),
         {}},
        {"a move to a protected folder is not checked",
         plan(QStringLiteral("g"), {step(downloads, CleaningFilter(std::nullopt, std::nullopt, 1), PlannedAction::move,
                                         QStringLiteral("/usr"))}),
         {}},
        {"only empty criteria", plan(QStringLiteral("g"), {step(downloads, emptyLists)}),
         ValidationError::invalidFilterCriteria()},
        {"an age of zero is a criterion",
         plan(QStringLiteral("g"), {step(downloads, CleaningFilter(std::nullopt, std::nullopt, 0))}), {}},
        {"a negative size is a criterion",
         plan(QStringLiteral("g"), {step(downloads, CleaningFilter(std::nullopt, std::nullopt, std::nullopt, -1))}),
         {}},
        {"a single blank to look for is a criterion",
         plan(QStringLiteral("g"),
              {step(downloads, CleaningFilter(std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral(" ")))}),
         {}},
    };
    // SCOPED_TRACE adds the case label to any failure inside this iteration.
    for (const ValidationCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_EQ(validationError(testCase.plan), testCase.expected);
    }
}

} // namespace
} // namespace halvane
