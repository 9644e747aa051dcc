/*
 * Checks the badges a rule card shows. RuleBadges turns a trigger into an ordered list of badges
 * and an action into a single badge, each with a symbol name and a text. row flattens them into
 * one line so that a whole card can be compared as a string. A table of hand-built triggers fixes
 * the order, the formatting and which trigger fields are left out. Two built-in templates are then
 * checked against their expected rows.
 */
#include <gtest/gtest.h>

#include "HalvaneApp/Rules/RuleBadges.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// The badge row as one line: "symbol:text" for each trigger badge, then "| symbol:text" for
// the action badge.
QString row(const RuleTrigger &trigger, const RuleAction &action)
{
    // For example, a trigger with only a 30-day age and a trash action gives "calendar:> 30 days |
    // trash:Trash"; with no trigger badges the row starts with "| ".
    QStringList parts;
    for (const RuleBadges::Badge &badge : RuleBadges::triggerBadges(trigger))
        parts.append(badge.symbol + u':' + badge.text);
    const RuleBadges::Badge actionBadge = RuleBadges::actionBadge(action);
    parts.append(QStringLiteral("| ") + actionBadge.symbol + u':' + actionBadge.text);
    return parts.join(QStringLiteral(" "));
}

TEST(RuleBadgesTest, TriggerAndActionBadgesInTheirOrder)
{
    // name is only used by SCOPED_TRACE, to tell which row of the table failed.
    struct Case
    {
        const char *name;
        RuleTrigger trigger;
        RuleAction action;
        const char *expected;
    };
    // Builds the extensions list from C strings, so a case can write them inline.
    const auto texts = [](std::initializer_list<const char *> words) {
        QStringList list;
        for (const char *word : words)
            list.append(QString::fromLatin1(word));
        return list;
    };
    // From the cases, the trigger's arguments run folder, extensions, categories, age in days,
    // size in bytes and name part; 1'500'000 bytes shows as 1.5 MB, and an empty extensions list
    // still shows "doc:" with nothing after it.
    const Case cases[] = {
        {"no condition", RuleTrigger(), RuleAction::moveToTrash(), "| trash:Trash"},
        {"categories and a name part are never shown",
         RuleTrigger(std::nullopt, std::nullopt, QList{ScanCategory::logs}, std::nullopt, std::nullopt,
                     QStringLiteral("invoice")),
         RuleAction::reviewOnly(), "| eye:Review"},
        {"every field, in the order folder, age, extensions, size",
         RuleTrigger(QStringLiteral("~/Downloads"), texts({"dmg", "pkg"}), QList{ScanCategory::caches}, 30,
                     1'500'000, QStringLiteral("x")),
         RuleAction::moveToFolder(QStringLiteral("~/Documents/PDFs")),
         "folder:~/Downloads calendar:> 30 days doc:dmg, pkg scalemass:> 1.5 MB | arrow.right.circle:Move to "
         "~/Documents/PDFs"},
        {"one day has no singular", RuleTrigger(std::nullopt, std::nullopt, std::nullopt, 1), RuleAction::moveToTrash(),
         "calendar:> 1 days | trash:Trash"},
        {"zero days, zero bytes and an empty list still show",
         RuleTrigger(std::nullopt, QStringList(), std::nullopt, 0, 0), RuleAction::moveToTrash(),
         "calendar:> 0 days doc: scalemass:> Zero KB | trash:Trash"},
        {"digits without grouping", RuleTrigger(std::nullopt, std::nullopt, std::nullopt, 12345),
         RuleAction::reviewOnly(), "calendar:> 12345 days | eye:Review"},
        {"a folder is shown as stored, never expanded",
         RuleTrigger(QStringLiteral("/home/ada/Very Long/Folder Name")), RuleAction::moveToFolder(QStringLiteral("Sorted")),
         "folder:/home/ada/Very Long/Folder Name | arrow.right.circle:Move to Sorted"},
    };
    for (const Case &testCase : cases) {
        // Adds the case's name to any failure reported inside this iteration.
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(row(testCase.trigger, testCase.action), QString::fromUtf8(testCase.expected));
    }
}

TEST(RuleBadgesTest, BuiltInRulesShowTheirConditions)
{
    // defaultRules needs a clock, and the manual one keeps the result the same from run to run.
    const testing::ManualClock clock;
    QHash<QString, QString> rows;
    // Rows are keyed by rule name; value() returns an empty string for a missing name, so a
    // renamed template fails the comparison.
    for (const CleanupRule &rule : BuiltInRuleTemplates::defaultRules(clock))
        rows.insert(rule.name(), row(rule.trigger(), rule.action()));
    EXPECT_EQ(rows.value(QStringLiteral("Stale Installers in Downloads")),
              QStringLiteral("folder:~/Downloads calendar:> 7 days doc:dmg, pkg, iso | trash:Trash"));
    EXPECT_EQ(rows.value(QStringLiteral("Large Inactive Files")),
              QStringLiteral("calendar:> 90 days scalemass:> 1.07 GB | eye:Review"));
}

} // namespace
} // namespace halvane
