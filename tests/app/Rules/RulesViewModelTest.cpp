#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>

#include "HalvaneApp/Rules/RulesViewModel.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

class RuleRunRefused final : public Error
{
public:
    QString description() const override { return QStringLiteral("The rule could not run."); }
};

FileItem candidate(const QString &path)
{
    const QDateTime when(QDate(2025, 1, 2), QTime(3, 4), QTimeZone::utc());
    return FileItem(QUuid::createUuid(), path, path.section(u'/', -1), 10, when, when, std::nullopt, ScanCategory::logs,
                    std::nullopt, std::nullopt, false);
}

// A rules screen's view-model over fake services holding the built-in rules and a stored
// schedule; every core call is noted in the fakes' call list.
class RulesViewModelTest : public ::testing::Test
{
protected:
    RulesViewModelTest()
    {
        fakes.storedRules = BuiltInRuleTemplates::defaultRules(fakes.clock);
        fakes.storedSchedule = ScheduleSettings(true, ScheduleFrequency::monthly(), true, fakes.clock.now());
    }
    ~RulesViewModelTest() override { QThreadPool::globalInstance()->waitForDone(); }

    void load()
    {
        QSignalSpy loaded(&viewModel, &RulesViewModel::rulesChanged);
        viewModel.loadData();
        ASSERT_TRUE(testing::processEventsUntil([&] { return loaded.count() == 1; }));
    }

    void runAndWait(const CleanupRule &rule)
    {
        viewModel.runSingleRule(rule);
        ASSERT_TRUE(viewModel.isRunningRule());
        ASSERT_TRUE(testing::processEventsUntil([&] { return !viewModel.isRunningRule(); }));
    }

    testing::FakeAppServices fakes;
    RulesViewModel viewModel{fakes.services()};
};

TEST_F(RulesViewModelTest, LoadsTheRulesThenTheScheduleAndShowsBothInOneStep)
{
    EXPECT_TRUE(viewModel.rules().isEmpty());
    EXPECT_EQ(viewModel.schedule().settings(), ScheduleSettings());
    EXPECT_EQ(viewModel.listHeaderText(), QStringLiteral("Cleanup Rules (0 active of 0)"));

    // Both fields are already written when the one signal comes.
    QList<std::pair<qsizetype, ScheduleSettings>> seen;
    QObject::connect(&viewModel, &RulesViewModel::rulesChanged, &viewModel,
            [&] { seen.append({viewModel.rules().size(), viewModel.schedule().settings()}); });
    load();

    EXPECT_EQ(fakes.takeCalls(), (QStringList{QStringLiteral("rules"), QStringLiteral("scheduleSettings")}));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().first, 12);
    EXPECT_EQ(seen.first().second, fakes.storedSchedule);
    EXPECT_EQ(viewModel.rules(), fakes.storedRules);
    EXPECT_EQ(viewModel.listHeaderText(), QStringLiteral("Cleanup Rules (8 active of 12)"));
}

// A run clears both banners at the press, walks the managed folders off the main thread,
// hands the one rule with the walked folders as allowed roots, and ends with exactly one
// banner and the busy flag cleared, whatever the outcome.
TEST_F(RulesViewModelTest, ARunClearsTheBannersAndEndsWithOneOfThemAndNotBusy)
{
    load();
    fakes.takeCalls();
    const QStringList folders{QStringLiteral("/home/ada/Downloads"), QStringLiteral("/home/ada/Desktop")};
    fakes.managedFolders = folders;
    QThread *walkThread = nullptr;
    fakes.ruleCandidates = [&](const QStringList &given) {
        walkThread = QThread::currentThread();
        QList<FileItem> found;
        for (const QString &folder : given)
            found.append(candidate(folder + QStringLiteral("/a.log")));
        return found;
    };
    struct Handed
    {
        QList<CleanupRule> rules;
        qsizetype candidates = 0;
        QStringList roots;
    } handed;
    bool fails = true;
    fakes.executeRules = [&](const QList<CleanupRule> &rules, const QList<FileItem> &candidates,
                             const QStringList &roots) {
        handed = {rules, candidates.size(), roots};
        if (fails)
            throw RuleRunRefused();
        return PlanExecutionSummary(QUuid::createUuid(), 1, 1'500'000, QDateTime());
    };
    const CleanupRule rule = viewModel.rules().at(2);

    runAndWait(rule);
    EXPECT_NE(walkThread, nullptr);
    EXPECT_NE(walkThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(handed.rules, QList<CleanupRule>{rule});
    EXPECT_EQ(handed.candidates, 2);
    EXPECT_EQ(handed.roots, folders);
    EXPECT_EQ(viewModel.errorMessage(), QStringLiteral("The rule could not run."));
    EXPECT_FALSE(viewModel.executionSummary());

    fails = false;
    viewModel.runSingleRule(rule);
    EXPECT_FALSE(viewModel.errorMessage());
    EXPECT_FALSE(viewModel.executionSummary());
    ASSERT_TRUE(testing::processEventsUntil([&] { return !viewModel.isRunningRule(); }));
    ASSERT_TRUE(viewModel.executionSummary());
    EXPECT_FALSE(viewModel.errorMessage());
    EXPECT_EQ(RulesViewModel::executionDetailText(*viewModel.executionSummary()),
              QStringLiteral("Processed 1 files \u2022 Reclaimed 1.5 MB \u2022 Recorded in History for Undo"));

    fails = true;
    viewModel.runSingleRule(rule);
    EXPECT_FALSE(viewModel.executionSummary());
    ASSERT_TRUE(testing::processEventsUntil([&] { return !viewModel.isRunningRule(); }));
    EXPECT_TRUE(viewModel.errorMessage());
    // A run reloads nothing.
    EXPECT_FALSE(fakes.takeCalls().contains(QStringLiteral("rules")));
}

TEST_F(RulesViewModelTest, WithNoManagedFolderTheEngineIsStillAskedWithNothing)
{
    load();
    fakes.managedFolders.clear();
    QStringList roots{QStringLiteral("not called")};
    qsizetype candidates = -1;
    fakes.executeRules = [&](const QList<CleanupRule> &, const QList<FileItem> &given, const QStringList &allowed) {
        candidates = given.size();
        roots = allowed;
        return PlanExecutionSummary(QUuid::createUuid(), 0, 0, QDateTime());
    };
    runAndWait(viewModel.rules().first());
    EXPECT_EQ(candidates, 0);
    EXPECT_TRUE(roots.isEmpty());
    ASSERT_TRUE(viewModel.executionSummary());
    EXPECT_EQ(RulesViewModel::executionDetailText(*viewModel.executionSummary()),
              QStringLiteral("Processed 0 files \u2022 Reclaimed Zero KB \u2022 Recorded in History for Undo"));
}

// The switch stores the change and reloads; nothing is written before the reload answers.
// The reset replaces the list and reloads; neither touches the banners or the busy flag.
TEST_F(RulesViewModelTest, SwitchesAndTheResetStoreThenReload)
{
    load();
    fakes.takeCalls();
    const CleanupRule first = viewModel.rules().first();
    ASSERT_TRUE(first.isEnabled());

    viewModel.toggleRule(first, false);
    EXPECT_TRUE(viewModel.rules().first().isEnabled());
    ASSERT_TRUE(testing::processEventsUntil([&] { return !viewModel.rules().first().isEnabled(); }));
    // Only the rules are read again: the schedule on the screen may be newer than the store.
    EXPECT_EQ(fakes.takeCalls(), (QStringList{QStringLiteral("toggleRule"), QStringLiteral("rules")}));
    EXPECT_EQ(viewModel.activeRuleCount(), 7);
    EXPECT_EQ(viewModel.rules().size(), 12);

    fakes.executeRules = [](const QList<CleanupRule> &, const QList<FileItem> &, const QStringList &) {
        return PlanExecutionSummary(QUuid::createUuid(), 0, 0, QDateTime());
    };
    runAndWait(first);
    fakes.takeCalls();
    viewModel.resetToDefaults();
    ASSERT_TRUE(testing::processEventsUntil([&] { return viewModel.rules().first().id() != first.id(); }));
    EXPECT_EQ(fakes.takeCalls(), (QStringList{QStringLiteral("resetRules"), QStringLiteral("rules")}));
    EXPECT_EQ(viewModel.activeRuleCount(), 8);
    EXPECT_TRUE(viewModel.executionSummary());
}

} // namespace
} // namespace halvane
