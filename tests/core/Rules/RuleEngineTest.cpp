#include <algorithm>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTimeZone>

#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/SettingsPreferencesStore.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "HalvaneCore/Rules/RuleEngine.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/JsonRoundTrip.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

const QString key = QString(RuleEngine::storageKey);

CleanupRule userRule(const char *name)
{
    return CleanupRule(QUuid::createUuid(), QString::fromLatin1(name), QStringLiteral("Mine."),
                       RuleTrigger(QStringLiteral("~/Desktop")), RuleAction::reviewOnly(), true, false,
                       QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), QTimeZone::utc()));
}

QByteArray encoded(const QList<CleanupRule> &rules)
{
    QJsonArray array;
    for (const CleanupRule &rule : rules)
        array.append(rule.toJson());
    return json::toBytes(array);
}

QList<QString> names(const QList<CleanupRule> &rules)
{
    QList<QString> list;
    for (const CleanupRule &rule : rules)
        list.append(rule.name());
    return list;
}

class RuleEngineTest : public ::testing::Test
{
protected:
    testing::InMemoryPreferencesStore preferences;
    testing::ManualClock clock;
};

TEST_F(RuleEngineTest, AbsentStoredListGivesTheTemplatesWithoutWriting)
{
    RuleEngine engine(preferences, clock);
    EXPECT_EQ(names(engine.getRules()), names(BuiltInRuleTemplates::defaultRules(clock)));
    EXPECT_FALSE(engine.storedRulesAreUnreadable());
    EXPECT_EQ(preferences.writeCount(), 0);
}

TEST_F(RuleEngineTest, StoredEmptyListIsNoRulesButOneBadRuleIsUnreadable)
{
    preferences.setValue(key, QByteArray("[]"));
    RuleEngine empty(preferences, clock);
    EXPECT_TRUE(empty.getRules().isEmpty());
    EXPECT_FALSE(empty.storedRulesAreUnreadable());

    QJsonArray oneBad{userRule("Good").toJson(), testing::without(userRule("Bad").toJson(), QStringLiteral("createdAt"))};
    const QByteArray stored = json::toBytes(oneBad);
    preferences.setValue(key, stored);
    RuleEngine unreadable(preferences, clock);
    // The screen is offered the templates, but the list is known not to be the user's.
    EXPECT_EQ(unreadable.getRules().size(), 12);
    EXPECT_TRUE(unreadable.storedRulesAreUnreadable());
    EXPECT_EQ(preferences.data(key), stored);
}

TEST_F(RuleEngineTest, AnythingStoredThatIsNotARuleListIsUnreadable)
{
    for (const QVariant &value : {QVariant(QByteArray("{\"rules\": []}")), QVariant(QByteArray("not json")),
                                  QVariant(QStringLiteral("[]")), QVariant(true)}) {
        preferences.setValue(key, value);
        RuleEngine engine(preferences, clock);
        EXPECT_TRUE(engine.storedRulesAreUnreadable()) << value.toString().toStdString();
        EXPECT_EQ(engine.getRules().size(), 12);
    }
}

TEST_F(RuleEngineTest, AChangeSavedOverAnUnreadableListMakesItTheUsersAgain)
{
    preferences.setValue(key, QByteArray("[{}]"));
    RuleEngine engine(preferences, clock);
    const QList<CleanupRule> shown = engine.getRules();

    engine.toggleRule(shown.at(0).id(), false);

    EXPECT_FALSE(engine.storedRulesAreUnreadable());
    RuleEngine reloaded(preferences, clock);
    EXPECT_FALSE(reloaded.storedRulesAreUnreadable());
    EXPECT_EQ(reloaded.getRules(), engine.getRules());
    EXPECT_FALSE(reloaded.getRules().at(0).isEnabled());
}

TEST_F(RuleEngineTest, ChangesAreSavedWholeAndInOrder)
{
    const CleanupRule first = userRule("First");
    const CleanupRule second = userRule("Second");
    preferences.setValue(key, encoded({first, second}));
    RuleEngine engine(preferences, clock);

    CleanupRule edited = second;
    edited.setName(QStringLiteral("Second, edited"));
    engine.addOrUpdateRule(edited);
    engine.addOrUpdateRule(userRule("Third"));
    EXPECT_EQ(names(engine.getRules()),
              (QList<QString>{QStringLiteral("First"), QStringLiteral("Second, edited"), QStringLiteral("Third")}));

    engine.deleteRule(first.id());
    EXPECT_EQ(RuleEngine(preferences, clock).getRules(), engine.getRules());
    EXPECT_EQ(names(engine.getRules()), (QList<QString>{QStringLiteral("Second, edited"), QStringLiteral("Third")}));
}

TEST_F(RuleEngineTest, UnknownIdsAndBuiltInRules)
{
    RuleEngine engine(preferences, clock);
    const QList<CleanupRule> templates = engine.getRules();

    // Switching an unknown rule writes nothing, not even the templates.
    engine.toggleRule(QUuid::createUuid(), false);
    EXPECT_FALSE(preferences.contains(key));

    // A built-in rule is never deleted, but the list is written all the same.
    engine.deleteRule(templates.at(0).id());
    EXPECT_EQ(engine.getRules(), templates);
    EXPECT_EQ(RuleEngine(preferences, clock).getRules(), templates);
}

TEST_F(RuleEngineTest, ResetBringsFreshTemplatesAndDropsTheUsersRules)
{
    preferences.setValue(key, encoded({userRule("Mine")}));
    RuleEngine engine(preferences, clock);

    engine.resetToDefaults();
    const QList<CleanupRule> before = engine.getRules();
    EXPECT_EQ(names(before), names(BuiltInRuleTemplates::defaultRules(clock)));

    clock.advance(60);
    engine.resetToDefaults();
    const QList<CleanupRule> after = engine.getRules();
    EXPECT_EQ(names(after), names(before));
    for (const CleanupRule &rule : after) {
        EXPECT_EQ(rule.createdAt(), clock.now());
        EXPECT_FALSE(std::any_of(before.begin(), before.end(),
                                 [&](const CleanupRule &old) { return old.id() == rule.id(); }));
    }
    EXPECT_EQ(RuleEngine(preferences, clock).getRules(), after);
}

TEST(RuleEngineStorageTest, TheListLivesInTheUsersPreferencesFile)
{
    testing::TemporaryHome home;
    const testing::ManualClock clock;
    SettingsPreferencesStore preferences;
    {
        RuleEngine engine(preferences, clock);
        engine.addOrUpdateRule(userRule("Kept"));
    }
    SettingsPreferencesStore another;
    RuleEngine reloaded(another, clock);
    EXPECT_FALSE(reloaded.storedRulesAreUnreadable());
    EXPECT_EQ(names(reloaded.getRules()).last(), QStringLiteral("Kept"));
    EXPECT_EQ(reloaded.getRules().size(), 13);
}

} // namespace
} // namespace halvane
