#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Foundation/JsonError.h"
#include "support/ManualClock.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// A reply with one step; the placeholders let a case change one part of it.
QByteArray reply(const QString &planExtra = {}, const QString &stepExtra = {},
                 const QString &filter = QStringLiteral("{}"), const QString &action = QStringLiteral("\"trash\""))
{
    return QStringLiteral(R"({"userGoal": "free space", "summary": "s", %1
        "steps": [{"targetFolder": "/tmp/t", "filter": %2, "action": %3, "explanation": "e" %4}]})")
        .arg(planExtra.isEmpty() ? QString() : planExtra + u',', filter, action,
             stepExtra.isEmpty() ? QString() : u',' + stepExtra)
        .toUtf8();
}

TEST(CleaningPlanTest, AReplyWithOnlyTheAskedKeysBecomesAWholePlan)
{
    const testing::ManualClock clock;
    const CleaningPlan plan = CleaningPlan::fromJsonDocument(
        R"({"userGoal": "g", "summary": "s", "steps": [
            {"targetFolder": "/a", "filter": {}, "action": "review", "explanation": "one"},
            {"targetFolder": "/b", "filter": {}, "action": "trash", "explanation": "two"}]})",
        clock);

    EXPECT_EQ(plan.createdAt(), clock.now());
    EXPECT_TRUE(plan.isDryRun());
    ASSERT_EQ(plan.steps().size(), 2);
    const QUuid ids[] = {plan.id(), plan.steps()[0].id(), plan.steps()[1].id()};
    for (const QUuid &id : ids)
        EXPECT_FALSE(id.isNull());
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_EQ(plan.steps()[0].filter(), CleaningFilter());
    EXPECT_EQ(plan.steps()[0].destinationFolder(), std::nullopt);
    EXPECT_EQ(plan.steps()[0].action(), PlannedAction::review);
}

struct DecodingCase
{
    const char *label;
    QByteArray document;
    // Absent: decoding must fail.
    std::function<void(const CleaningPlan &)> check;
};

TEST(CleaningPlanTest, DecodesStrictlyAllOrNothing)
{
    const testing::ManualClock clock;
    const auto filterOf = [](const CleaningPlan &plan) { return plan.steps().at(0).filter(); };
    const std::vector<DecodingCase> cases{
        {"action with a capital letter", reply({}, {}, QStringLiteral("{}"), QStringLiteral("\"Trash\"")), {}},
        {"an action that is not one of the three", reply({}, {}, QStringLiteral("{}"), QStringLiteral("\"delete\"")),
         {}},
        {"an unknown category", reply({}, {}, QStringLiteral(R"({"categories": ["caches", "downloads"]})")), {}},
        {"an empty category list is present",
         reply({}, {}, QStringLiteral(R"({"categories": []})")),
         [&](const CleaningPlan &plan) {
             EXPECT_EQ(filterOf(plan).categories(), QList<ScanCategory>());
             EXPECT_NE(filterOf(plan), CleaningFilter());
         }},
        {"a null destination is absent", reply({}, QStringLiteral(R"("destinationFolder": null)")),
         [](const CleaningPlan &plan) { EXPECT_EQ(plan.steps()[0].destinationFolder(), std::nullopt); }},
        {"a step without a filter", R"({"userGoal": "g", "summary": "s",
            "steps": [{"targetFolder": "/t", "action": "trash", "explanation": "e"}]})",
         {}},
        {"a size with a fraction", reply({}, {}, QStringLiteral(R"({"minimumSizeBytes": 1.5})")), {}},
        {"a size written as text", reply({}, {}, QStringLiteral(R"({"minimumSizeBytes": "200"})")), {}},
        {"an age beyond 64 bits", reply({}, {}, QStringLiteral(R"({"minimumAgeDays": 9223372036854775808})")), {}},
        {"the largest 64-bit size", reply({}, {}, QStringLiteral(R"({"minimumSizeBytes": 9223372036854775807})")),
         [&](const CleaningPlan &plan) {
             EXPECT_EQ(filterOf(plan).minimumSizeBytes(), std::numeric_limits<qint64>::max());
         }},
        {"an extension that is not text", reply({}, {}, QStringLiteral(R"({"extensions": ["pdf", 3]})")), {}},
        {"every criterion",
         reply({}, {},
               QStringLiteral(R"({"categories": ["screenshots", "logs"], "extensions": ["png"],
                   "minimumAgeDays": -2, "minimumSizeBytes": 0, "nameContains": "Shot"})")),
         [&](const CleaningPlan &plan) {
             EXPECT_EQ(filterOf(plan), CleaningFilter(QList{ScanCategory::screenshots, ScanCategory::logs},
                                                      QStringList{QStringLiteral("png")}, -2, 0,
                                                      QStringLiteral("Shot")));
         }},
        {"createdAt 0 is the reference date", reply(QStringLiteral(R"("createdAt": 0)")),
         [](const CleaningPlan &plan) {
             EXPECT_EQ(plan.createdAt(), QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()));
         }},
        {"createdAt written as text", reply(QStringLiteral(R"("createdAt": "today")")), {}},
        {"isDryRun false", reply(QStringLiteral(R"("isDryRun": false)")),
         [](const CleaningPlan &plan) { EXPECT_FALSE(plan.isDryRun()); }},
        {"a plan id that is not an identifier", reply(QStringLiteral(R"("id": "plan-1")")), {}},
        {"a lower-case step id is kept",
         reply({}, QStringLiteral(R"("id": "0a1b2c3d-0000-4000-8000-00000000000e")")),
         [](const CleaningPlan &plan) {
             EXPECT_EQ(plan.steps()[0].id(), QUuid(QStringLiteral("0A1B2C3D-0000-4000-8000-00000000000E")));
         }},
        {"unknown keys at every level",
         R"({"userGoal": "g", "summary": "s", "model": "x", "steps": [{"targetFolder": "/t",
             "filter": {"colour": "red"}, "action": "move", "destinationFolder": "/d", "explanation": "e",
             "priority": 1}]})",
         [](const CleaningPlan &plan) {
             EXPECT_EQ(plan.steps()[0].filter(), CleaningFilter());
             EXPECT_EQ(plan.steps()[0].destinationFolder(), QStringLiteral("/d"));
         }},
        {"no steps at all still decodes", R"({"userGoal": "g", "summary": "s", "steps": []})",
         [](const CleaningPlan &plan) { EXPECT_TRUE(plan.steps().isEmpty()); }},
        {"steps as an object", R"({"userGoal": "g", "summary": "s", "steps": {}})", {}},
        {"a null goal", R"({"userGoal": null, "summary": "s", "steps": []})", {}},
        {"no summary", R"({"userGoal": "g", "steps": []})", {}},
        {"a step without an explanation", R"({"userGoal": "g", "summary": "s",
            "steps": [{"targetFolder": "/t", "filter": {}, "action": "trash"}]})",
         {}},
        {"a step that is not an object", R"({"userGoal": "g", "summary": "s", "steps": ["clean"]})", {}},
        {"a fenced block", "```json\n" + reply() + "\n```", {}},
        {"a sentence before the plan", "Here is the plan: " + reply(), {}},
    };
    for (const DecodingCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        if (testCase.check) {
            try {
                testCase.check(CleaningPlan::fromJsonDocument(testCase.document, clock));
            } catch (const JsonError &error) {
                ADD_FAILURE() << error.description().toStdString();
            }
        } else {
            EXPECT_THROW(CleaningPlan::fromJsonDocument(testCase.document, clock), JsonError);
        }
    }
}

TEST(CleaningPlanTest, ComparesEveryFieldAndWritesWhatItReads)
{
    const QDateTime created(QDate(2026, 5, 4), QTime(3, 2, 1, 500), QTimeZone::utc());
    const QUuid stepId(QStringLiteral("{6f1c0b9e-2d4a-4c1e-9b7a-3e5f6a7b8c9d}"));
    const CleaningPlanStep step(stepId, QStringLiteral("/home/u/Downloads"),
                                CleaningFilter(std::nullopt, QStringList{QStringLiteral("dmg")}, 7),
                                PlannedAction::move, QStringLiteral("/home/u/Archive"), QStringLiteral("Tidy."));
    const QUuid planId = QUuid::createUuid();
    const CleaningPlan plan(planId, QStringLiteral("tidy"), {step}, QStringLiteral("s"), true, created);

    EXPECT_NE(plan, CleaningPlan(QUuid::createUuid(), QStringLiteral("tidy"), {step}, QStringLiteral("s"), true,
                                 created));
    CleaningFilter otherFilter = step.filter();
    otherFilter.setMinimumAgeDays(8);
    EXPECT_NE(step, CleaningPlanStep(stepId, step.targetFolder(), otherFilter, step.action(),
                                     step.destinationFolder(), step.explanation()));

    const QJsonObject written = plan.toJson();
    const QJsonObject writtenStep = written.value(QStringLiteral("steps")).toArray().at(0).toObject();
    EXPECT_EQ(writtenStep.value(QStringLiteral("id")).toString(), QStringLiteral("6F1C0B9E-2D4A-4C1E-9B7A-3E5F6A7B8C9D"));
    EXPECT_EQ(writtenStep.value(QStringLiteral("filter")).toObject().keys(),
              (QStringList{QStringLiteral("extensions"), QStringLiteral("minimumAgeDays")}));
    EXPECT_EQ(written.value(QStringLiteral("createdAt")).toDouble(),
              QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()).msecsTo(created) / 1000.0);

    const testing::ManualClock clock;
    EXPECT_EQ(CleaningPlan::fromJson(written, clock), plan);
}

TEST(PlannedActionTest, ReadsOnlyTheThreeRawValues)
{
    EXPECT_EQ(PlannedActions::allCases(), (QList{PlannedAction::trash, PlannedAction::review, PlannedAction::move}));
    for (const PlannedAction action : PlannedActions::allCases())
        EXPECT_EQ(PlannedActions::fromRawValue(PlannedActions::rawValue(action)), action);
    for (const char *text : {"Trash", "REVIEW", "delete", "", " move"})
        EXPECT_EQ(PlannedActions::fromRawValue(QLatin1String(text)), std::nullopt) << text;
}

} // namespace
} // namespace halvane
