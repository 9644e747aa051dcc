/*
 * Fixes the built-in cleanup rules that BuiltInRuleTemplates::defaultRules produces. The expected
 * list gives each template's name, description, trigger, action and starting state, in the order
 * shown to the user. Each rule must also be marked built-in and carry the clock's current time as
 * its creation time. A second test checks that every call makes fresh ids that are not null, while
 * the rules otherwise stay the same.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// One template as expected: the text the user reads, plus the trigger, action and starting state
// that are compared with the real rule.
struct ExpectedTemplate
{
    QString name;
    QString description;
    RuleTrigger trigger;
    RuleAction action;
    bool isEnabled;
};

// Turns Latin-1 text into a QString; all of the expected text is plain ASCII.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Builds an extension list from plain strings, in the given order.
QStringList texts(std::initializer_list<const char *> words)
{
    QStringList list;
    for (const char *word : words)
        list.append(text(word));
    return list;
}

// The twelve templates as the user sees them, in order.
QList<ExpectedTemplate> expectedTemplates()
{
    // RuleTrigger's arguments are, in order: folder, extensions, categories, minimum age in days,
    // minimum size in bytes, and a name pattern, matching the helpers in RuleEngineTest. none
    // leaves a condition unset. The size 1073741824 is 1024³ bytes.
    const auto none = std::nullopt;
    return {
        {text("Old Screenshots to Trash"), text("Moves screenshots older than 30 days from Desktop and Pictures to Trash."),
         RuleTrigger(none, none, QList{ScanCategory::screenshots}, 30), RuleAction::moveToTrash(), true},
        {text("Stale Installers in Downloads"),
         text("Moves disk images (.dmg, .pkg, .iso) older than 7 days in Downloads to Trash."),
         RuleTrigger(text("~/Downloads"), texts({"dmg", "pkg", "iso"}), none, 7), RuleAction::moveToTrash(), true},
        {text("Old Download Archives"), text("Trashes zip, tar, and gz archives older than 14 days in Downloads."),
         RuleTrigger(text("~/Downloads"), texts({"zip", "tar", "gz", "tgz", "7z"}), none, 14),
         RuleAction::moveToTrash(), true},
        {text("Large Inactive Files"), text("Reviews large files exceeding 1 GB not modified in 90 days."),
         RuleTrigger(none, none, none, 90, Q_INT64_C(1073741824)), RuleAction::reviewOnly(), true},
        {text("User Cache Cleanup"),
         text("Purges temporary application cache directories older than 14 days in ~/Library/Caches."),
         RuleTrigger(text("~/Library/Caches"), none, QList{ScanCategory::caches}, 14), RuleAction::moveToTrash(), true},
        {text("Old Log Files Purge"), text("Trashes diagnostic log files (.log) older than 7 days in ~/Library/Logs."),
         RuleTrigger(text("~/Library/Logs"), none, QList{ScanCategory::logs}, 7), RuleAction::moveToTrash(), true},
        {text("Sort PDFs from Downloads"), text("Moves PDF documents in Downloads to Documents/PDFs."),
         RuleTrigger(text("~/Downloads"), texts({"pdf"})), RuleAction::moveToFolder(text("~/Documents/PDFs")), false},
        {text("Organize Office Documents"), text("Moves docx, xlsx, and pptx files from Downloads to Documents/Work."),
         RuleTrigger(text("~/Downloads"), texts({"docx", "doc", "xlsx", "pptx", "key", "pages"})),
         RuleAction::moveToFolder(text("~/Documents/Work")), false},
        {text("Screen Recordings Cleanup"),
         text("Trashes video recordings (.mov, .mp4) matching 'Screen Recording' older than 14 days."),
         RuleTrigger(none, texts({"mov", "mp4"}), none, 14, none, text("Screen Recording")), RuleAction::moveToTrash(),
         true},
        {text("Temporary Artifacts & 0-Byte Files"),
         text("Cleans empty 0-byte files and temporary .tmp artifacts older than 3 days."),
         RuleTrigger(none, texts({"tmp", "bak", "part"}), none, 3), RuleAction::moveToTrash(), true},
        {text("Xcode Derived Data Purge"),
         text("Cleans old Xcode build caches older than 30 days in ~/Library/Developer/Xcode/DerivedData."),
         RuleTrigger(text("~/Library/Developer/Xcode/DerivedData"), none, none, 30), RuleAction::moveToTrash(), false},
        {text("Creative App Scratch Caches"), text("Purges old Adobe and Figma autosaves and media caches older than 30 days."),
         RuleTrigger(text("~/Library/Application Support/Adobe"), none, none, 30), RuleAction::moveToTrash(), false},
    };
}

TEST(BuiltInRuleTemplatesTest, AreTheTwelveDesignedRulesInOrder)
{
    const testing::ManualClock clock;
    // The manual clock stays fixed, so every rule's createdAt can be compared with a single now().
    const QList<CleanupRule> rules = BuiltInRuleTemplates::defaultRules(clock);
    const QList<ExpectedTemplate> expected = expectedTemplates();
    ASSERT_EQ(rules.size(), expected.size());
    for (qsizetype index = 0; index < rules.size(); ++index) {
        // On a failure, the trace names the template by its 1-based position.
        SCOPED_TRACE(index + 1);
        const CleanupRule &rule = rules.at(index);
        EXPECT_EQ(rule.name(), expected.at(index).name);
        EXPECT_EQ(rule.description(), expected.at(index).description);
        EXPECT_TRUE(rule.trigger() == expected.at(index).trigger);
        EXPECT_TRUE(rule.action() == expected.at(index).action);
        EXPECT_EQ(rule.isEnabled(), expected.at(index).isEnabled);
        // Every template must be marked built-in, which RuleEngine relies on when it refuses to
        // delete them.
        EXPECT_TRUE(rule.isBuiltIn());
        EXPECT_EQ(rule.createdAt(), clock.now());
    }
}

TEST(BuiltInRuleTemplatesTest, EveryCallMakesNewIdentifiers)
{
    const testing::ManualClock clock;
    const QList<CleanupRule> first = BuiltInRuleTemplates::defaultRules(clock);
    const QList<CleanupRule> second = BuiltInRuleTemplates::defaultRules(clock);

    QSet<QUuid> ids;
    for (const QList<CleanupRule> *rules : {&first, &second}) {
        for (const CleanupRule &rule : *rules) {
            EXPECT_FALSE(rule.id().isNull());
            ids.insert(rule.id());
        }
    }
    // Twelve rules from each of two calls: 24 distinct ids means no id repeats, either within a
    // call or across the two calls.
    EXPECT_EQ(ids.size(), 24);
    // The two lists differ as a whole, because their ids differ.
    EXPECT_NE(first, second);
    // Apart from the ids, the two lists are the same rules.
    for (qsizetype index = 0; index < first.size(); ++index) {
        const CleanupRule &a = first.at(index);
        const CleanupRule &b = second.at(index);
        // Rebuilds a's rule with b's id. Equality with b then shows that the id is the only field
        // that differs.
        EXPECT_EQ(CleanupRule(b.id(), a.name(), a.description(), a.trigger(), a.action(), a.isEnabled(),
                              a.isBuiltIn(), a.createdAt()),
                  b);
    }
}

} // namespace
} // namespace halvane
