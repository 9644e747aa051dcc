/*
 * Exercises the rules screen over fake services seeded with the twelve built-in rules. It covers
 * card layout and scrolling, the enable switch and the Space key, running a rule with its banners,
 * the schedule section, and screenshots in each language. The fixture shows the view at the detail
 * pane's size and waits until the rules have loaded and the page has grown to its minimum height,
 * so each test starts from a laid-out screen. Clicks land at the centre of a rectangle that
 * RuleCardDelegate::geometry computes for a card. The fakes record calls, read back with
 * takeCalls, and let a test replace the rule runner and the agent installer.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThreadPool>

#include "HalvaneApp/Rules/RuleCardDelegate.h"
#include "HalvaneApp/Rules/RuleListView.h"
#include "HalvaneApp/Rules/RulesListModel.h"
#include "HalvaneApp/Rules/RulesManagementView.h"
#include "HalvaneApp/Rules/ScheduleSectionView.h"
#include "HalvaneApp/UI/ErrorBanner.h"
#include "HalvaneApp/UI/SuccessBanner.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "app/FakeAppServices.h"
#include "app/ScreenshotWriter.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Its description is the text the error banner and the schedule's error label are expected to
// show.
class NothingToRun final : public Error
{
public:
    QString description() const override { return QStringLiteral("No folder could be read."); }
};

// The rules screen over fake services holding the built-in rules, shown at the detail pane's
// size and loaded.
class RulesManagementViewTest : public ::testing::Test
{
protected:
    RulesManagementViewTest()
    {
        // Twelve rules, eight of them enabled, as the header text in the first test shows.
        fakes.storedRules = BuiltInRuleTemplates::defaultRules(fakes.clock);
        view.resize(876, 701);
        view.show();
        // Loading is asynchronous, so the fixture waits until the view-model lists all twelve.
        EXPECT_TRUE(testing::processEventsUntil([&] { return view.viewModel().rules().size() == 12; }));
        // The list has laid its cards out at its width, and the column has grown to hold them.
        (void)testing::processEventsUntil([] { return false; }, 50);
        const QWidget *page = view.scrollArea()->widget();
        // Waits until the page inside the scroll area is at least its minimum height, so that
        // every card fits in it.
        EXPECT_TRUE(testing::processEventsUntil([&] { return page->height() >= page->minimumSizeHint().height(); }));
    }
    // Background work must end before fakes and the temporary home are destroyed.
    ~RulesManagementViewTest() override { QThreadPool::globalInstance()->waitForDone(); }

    // Clicks the part of a card where the delegate paints it.
    void click(int row, QRect RuleCardDelegate::Geometry::*part)
    {
        const QModelIndex index = view.rulesModel()->index(row);
        const QRect rect = view.list()->visualRect(index);
        const RuleCardDelegate::Geometry geometry = RuleCardDelegate::geometry(*view.rulesModel()->rule(index), rect);
        QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, (geometry.*part).center());
    }

    testing::TemporaryHome home;
    testing::FakeAppServices fakes;
    RulesManagementView view{fakes.services()};
};

TEST_F(RulesManagementViewTest, ShowsTheRulesAsCardsTallEnoughForTheirText)
{
    EXPECT_EQ(view.title(), QStringLiteral("Rules"));
    EXPECT_EQ(view.listHeader()->text(), QStringLiteral("Cleanup Rules (8 active of 12)"));
    EXPECT_EQ(view.rulesModel()->rowCount(), 12);
    EXPECT_TRUE(view.executionBanner()->isHidden());
    EXPECT_TRUE(view.errorBanner()->isHidden());
    // The list has no scroll bar of its own: the column scrolls it.
    EXPECT_EQ(view.list()->height(), view.list()->contentHeight());
    const QModelIndex last = view.rulesModel()->index(11);
    EXPECT_LE(view.list()->visualRect(last).bottom(), view.list()->height());
    // The card the keyboard moves to is scrolled into sight, whole.
    QWidget *viewport = view.scrollArea()->viewport();
    // Maps a card's rectangle from the list viewport into the scroll area's viewport and requires
    // it to lie wholly inside.
    const auto cardInSight = [&](const QModelIndex &card) {
        const QRect rect = view.list()->visualRect(card);
        const QRect shown(view.list()->viewport()->mapTo(viewport, rect.topLeft()), rect.size());
        return viewport->rect().contains(shown);
    };
    EXPECT_EQ(view.scrollArea()->verticalScrollBar()->value(), 0);
    // At scroll position 0 the twelfth card lies below the first screenful.
    EXPECT_FALSE(cardInSight(last));
    // Making the last card current has to scroll the outer area, since the list itself cannot
    // scroll.
    view.list()->setCurrentIndex(last);
    EXPECT_GT(view.scrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(cardInSight(last));
    view.list()->setCurrentIndex(view.rulesModel()->index(0));
    EXPECT_TRUE(cardInSight(view.rulesModel()->index(0)));
    // A narrower screen wraps descriptions onto more lines: the cards grow.
    const int wide = view.list()->contentHeight();
    view.resize(560, 701);
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.list()->height() > wide; }));
    EXPECT_EQ(view.list()->height(), view.list()->contentHeight());
}

TEST_F(RulesManagementViewTest, TheSwitchStoresTheRuleAndTheListFollowsTheReload)
{
    // Clears the calls made while loading, so the next takeCalls begins with the toggle.
    fakes.takeCalls();
    click(0, &RuleCardDelegate::Geometry::checkbox);
    ASSERT_TRUE(testing::processEventsUntil([&] { return !view.viewModel().rules().first().isEnabled(); }));
    EXPECT_EQ(view.listHeader()->text(), QStringLiteral("Cleanup Rules (7 active of 12)"));
    // The model reports the switch state through the check-state role.
    EXPECT_EQ(view.rulesModel()->index(0).data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_TRUE(fakes.takeCalls().startsWith(QStringLiteral("toggleRule")));
    // Space on the card switches it back.
    view.list()->setFocus();
    view.list()->setCurrentIndex(view.rulesModel()->index(0));
    QTest::keyClick(view.list(), Qt::Key_Space);
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.viewModel().rules().first().isEnabled(); }));
}

TEST_F(RulesManagementViewTest, RunNowIsDisabledWhileARunGoesOnAndItsOutcomeShowsInOneBanner)
{
    // The fake spins until this flag is set, and the view-model already reports a run straight
    // after the click, so the call runs off the main thread; hence the atomic flag.
    std::atomic<bool> release = false;
    fakes.executeRules = [&](const QList<CleanupRule> &, const QList<FileItem> &, const QStringList &) {
        while (!release)
            QThread::msleep(2);
        // 3 files and 2'000'000 bytes become "Processed 3 files" and "Reclaimed 2 MB" in the
        // banner below.
        return PlanExecutionSummary(QUuid::createUuid(), 3, 2'000'000, QDateTime());
    };
    click(1, &RuleCardDelegate::Geometry::runButton);
    ASSERT_TRUE(view.viewModel().isRunningRule());
    // While a run goes on, no row offers its run button.
    for (int row = 0; row < 12; ++row)
        EXPECT_FALSE(view.rulesModel()->index(row).data(RulesListModel::CanRunRole).toBool());
    // A second press, and Enter on a card, start nothing while the run goes on.
    click(2, &RuleCardDelegate::Geometry::runButton);
    // Emitting activated directly stands in for pressing Enter on the fourth card.
    Q_EMIT view.list()->activated(view.rulesModel()->index(3));
    // The reset stays usable.
    EXPECT_TRUE(view.resetButton()->isEnabled());
    release = true;
    ASSERT_TRUE(testing::processEventsUntil([&] { return !view.viewModel().isRunningRule(); }));
    // Three attempts were made, but only the first reached the runner.
    EXPECT_EQ(fakes.takeCalls().count(QStringLiteral("executeRules")), 1);
    EXPECT_FALSE(view.executionBanner()->isHidden());
    EXPECT_TRUE(view.errorBanner()->isHidden());
    EXPECT_EQ(view.executionBanner()->title(), QStringLiteral("Rule Execution Complete!"));
    EXPECT_EQ(view.executionBanner()->detail(),
              QStringLiteral("Processed 3 files \u2022 Reclaimed 2 MB \u2022 Recorded in History for Undo"));
    EXPECT_TRUE(view.rulesModel()->index(0).data(RulesListModel::CanRunRole).toBool());

    // The second runner throws, so the success banner must hide and the error banner must show the
    // error's description.
    fakes.executeRules = [](const QList<CleanupRule> &, const QList<FileItem> &, const QStringList &)
        -> PlanExecutionSummary { throw NothingToRun(); };
    Q_EMIT view.list()->activated(view.rulesModel()->index(3));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !view.viewModel().isRunningRule(); }));
    EXPECT_TRUE(view.executionBanner()->isHidden());
    EXPECT_FALSE(view.errorBanner()->isHidden());
    EXPECT_EQ(view.errorBanner()->message(), QStringLiteral("No folder could be read."));
}

TEST_F(RulesManagementViewTest, TheScheduleSectionShowsItsRowOnlyWhileOnAndTheTitleFollowsTheLanguage)
{
    // With the schedule off, the frequency row is hidden; this section has no configure-rules
    // button.
    ScheduleSectionView *schedule = view.scheduleSection();
    EXPECT_FALSE(schedule->showsFrequency());
    EXPECT_EQ(schedule->configureRulesButton(), nullptr);
    schedule->scheduleSwitch()->click();
    EXPECT_TRUE(schedule->showsFrequency());
    EXPECT_EQ(schedule->frequencyPicker()->currentText(), QStringLiteral("Weekly"));
    EXPECT_EQ(schedule->lastRunLabel()->text(), QStringLiteral("Never run"));
    // The stored schedule is updated asynchronously after the switch is clicked.
    ASSERT_TRUE(testing::processEventsUntil([&] { return fakes.storedSchedule.isEnabled(); }));
    EXPECT_TRUE(schedule->errorLabel()->isHidden());

    // An agent that cannot be set up: the switch goes back off, the row goes, and the
    // section says why.
    fakes.installAgent = [](const ScheduleFrequency &) { throw NothingToRun(); };
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's pick, so it
    // is emitted by hand.
    schedule->frequencyPicker()->setCurrentIndex(0);
    Q_EMIT schedule->frequencyPicker()->activated(0);
    ASSERT_TRUE(testing::processEventsUntil([&] { return !schedule->scheduleSwitch()->isChecked(); }));
    EXPECT_FALSE(schedule->showsFrequency());
    EXPECT_FALSE(schedule->errorLabel()->isHidden());
    // endsWith, because the label may put text before the error's description.
    EXPECT_TRUE(schedule->errorLabel()->text().endsWith(QStringLiteral("No folder could be read.")));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !fakes.storedSchedule.isEnabled(); }));

    // The fixture's own manager switches to French and back, so later tests see English.
    fakes.localization.setLanguage(AppLanguage::fr);
    EXPECT_EQ(view.title(), QStringLiteral("Règles"));
    fakes.localization.setLanguage(AppLanguage::en);
}

// Uses the shared ScreenshotLanguage from the testing namespace, not the one in the privacy test.
class RulesScreenshotTest : public ::testing::TestWithParam<testing::ScreenshotLanguage>
{
};

TEST_P(RulesScreenshotTest, WritesTheScreenWithTheScheduleOnAndARunsBanner)
{
    testing::TemporaryHome home;
    LocalizationManager::shared().setLanguage(GetParam().language);
    testing::FakeAppServices fakes;
    fakes.storedRules = BuiltInRuleTemplates::defaultRules(fakes.clock);
    // The second rule is switched off, so the screenshot includes a disabled card.
    fakes.storedRules[1].setEnabled(false);
    // Enabled and weekly, with a last run time, so the schedule row shows a frequency and a
    // last-run text.
    fakes.storedSchedule = ScheduleSettings(true, ScheduleFrequency::weekly(), true,
                                            QDateTime(QDate(2026, 3, 12), QTime(4, 15), QTimeZone::utc()));
    fakes.executeRules = [](const QList<CleanupRule> &, const QList<FileItem> &, const QStringList &) {
        return PlanExecutionSummary(QUuid::createUuid(), 14, 734'003'200, QDateTime());
    };
    RulesManagementView view(fakes.services());
    // 1560 pixels is tall enough for the full page; the second shot at 701 shows only what the
    // window shows at first.
    view.resize(876, 1560);
    view.show();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.viewModel().rules().size() == 12; }));
    // The first rule is run through the view-model, so that the screenshot includes the completion
    // banner.
    view.viewModel().runSingleRule(view.viewModel().rules().first());
    ASSERT_TRUE(testing::processEventsUntil([&] { return view.viewModel().executionSummary().has_value(); }));

    const QString name = QStringLiteral("rules-") + QString::fromLatin1(GetParam().name);
    ASSERT_FALSE(testing::writeScreenshot(view, name).isEmpty());
    // The first screenful, as the window opens.
    view.resize(876, 701);
    ASSERT_FALSE(testing::writeScreenshot(view, name + QStringLiteral("-window")).isEmpty());
    LocalizationManager::shared().setLanguage(AppLanguage::en);
    // Restores English and waits for background work before the fakes go out of scope.
    QThreadPool::globalInstance()->waitForDone();
}

// The language list and the name generator come from the shared screenshot support.
INSTANTIATE_TEST_SUITE_P(Languages, RulesScreenshotTest, testing::screenshotLanguages(),
                         testing::screenshotLanguageName);

} // namespace
} // namespace halvane
