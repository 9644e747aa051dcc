/*
 * Tests the agent screen end to end over a temporary home whose Downloads folder the fixture fills
 * with aged sparse files and an old project folder. Each test builds a view, enters a request by
 * typing or by a suggestion, and pumps events until analysis ends. It then checks the plan card,
 * each row's badge and check state, the selected size, the buttons and the closing banners.
 * Execution can be held on a gate through m_fakes.executePlan, and the destructor releases it
 * before waiting on the global thread pool. Screenshots are written along the way.
 */
#include <memory>
#include <stop_token>

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QThreadPool>

#include "HalvaneApp/Agent/AgentChatView.h"
#include "HalvaneApp/Agent/PlanMatchList.h"
#include "HalvaneApp/Agent/PlanMatchRowDelegate.h"
#include "HalvaneApp/Agent/PlanMatchRowsModel.h"
#include "HalvaneApp/UI/Card.h"
#include "HalvaneApp/UI/ErrorBanner.h"
#include "HalvaneApp/UI/SuccessBanner.h"
#include "HalvaneApp/UI/TextStyles.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Storage/UndoJournal.h"
#include "app/Cleanup/CleanupTestFixture.h"
#include "app/FakeAppServices.h"
#include "app/ListClicks.h"
#include "app/ScreenshotWriter.h"
#include "support/EventLoopWait.h"
#include "support/ModificationDate.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The detail pane of the main window at its opening size of 1100 × 720, and a taller one
// that shows a plan's rows whole.
const QSize detailPaneSize(876, 701);
const QSize tallPaneSize(876, 1240);

// Kept as a constant because the fixture creates this file and the trash test expects it back as a
// row name.
const QString longName = QStringLiteral(
    "Quarterly report for the regional offices with every appendix and the draft comments of the review board.pdf");

// The agent screen over a fixture home, with the offline parser, the real candidate walk,
// the real dry run and an execution over a Trash that moves nothing.
class AgentChatViewTest : public ::testing::Test
{
protected:
    AgentChatViewTest()
    {
        // Holds the absolute folder path, used both as the only managed folder and in the expected
        // step target text.
        m_downloads = m_home.makeFolder(QStringLiteral("Downloads"));
        // The sizes feed the selected totals: the two Safe rows start checked, giving
        // 3'100'000'000 + 640'000 = 3'100'640'000, and checking the 2'400'000 screenshot gives
        // 3'103'040'000.
        aged(QStringLiteral("Downloads/Toolchain-15.2.dmg"), 40, 3'100'000'000);
        aged(QStringLiteral("Downloads/Screenshot 2025-12-02 at 09.41.12.png"), 45, 2'400'000);
        aged(QStringLiteral("Downloads/スクリーンショット 2025-11-28 10.02.33.png"), 50, 1'900'000);
        aged(QStringLiteral("Downloads/tax-return-notes.txt"), 60, 18'000);
        aged(QStringLiteral("Downloads/server.log"), 30, 640'000);
        aged(QStringLiteral("Downloads/") + longName, 90, 5'300'000);
        // Two days old, so it is no match for "older than 2 weeks", but it is one of the seven
        // files the organize plan takes.
        aged(QStringLiteral("Downloads/fresh-download.zip"), 2, 12'000);
        // A folder is a candidate too; it is made last so that its date stays as set.
        m_home.makeFile(QStringLiteral("Downloads/Old Project/main.c"), "int main(void) { return 0; }\n");
        // main.c gets the same 70 days, so it is a match on its own and shows as a separate Manual
        // row in the trash plan.
        EXPECT_TRUE(testing::setModificationDate(m_home.filePath(QStringLiteral("Downloads/Old Project/main.c")),
                                                 m_fakes.clock.now().addDays(-70)));
        EXPECT_TRUE(testing::setModificationDate(m_home.filePath(QStringLiteral("Downloads/Old Project")),
                                                 m_fakes.clock.now().addDays(-70)));
        // Execution may act only inside these folders; the failed-execution test empties the list
        // to make it refuse.
        m_fakes.managedFolders = {m_downloads};
    }

    ~AgentChatViewTest() override
    {
        // Opening the gate first lets a worker blocked in the gated executePlan return; otherwise
        // waitForDone would hang when a test stops before opening it.
        m_executionGate.open();
        QThreadPool::globalInstance()->waitForDone();
    }

    // A file of that size (sparse: nothing is written) last changed that many days before
    // the clock's time.
    void aged(const QString &relativePath, qint64 days, qint64 size)
    {
        // An ASSERT failing here returns only from aged, so the constructor goes on making the
        // other files.
        const QString path = m_home.makeFile(relativePath);
        QFile file(path);
        ASSERT_TRUE(file.resize(size));
        ASSERT_TRUE(testing::setModificationDate(path, m_fakes.clock.now().addDays(-days)));
    }

    std::unique_ptr<AgentChatView> makeView(const QSize &size = detailPaneSize)
    {
        // The size is set before show so that the first layout already happens at the pane size
        // under test.
        auto view = std::make_unique<AgentChatView>(m_fakes.services());
        view->resize(size);
        view->show();
        return view;
    }

    // Types the request and presses "Create Plan".
    static void request(AgentChatView &view, const QString &text)
    {
        // Clearing first lets request be used on a field that already holds text; keyClicks types
        // as a user would, so the view model's input text follows.
        view.requestField()->clear();
        QTest::keyClicks(view.requestField(), text);
        ASSERT_TRUE(view.createPlanButton()->isEnabled());
        view.createPlanButton()->click();
        // Checked right after the click, before events are pumped, so the view must show progress
        // and disable the button at once.
        EXPECT_TRUE(view.progressLine()->isVisible());
        EXPECT_FALSE(view.createPlanButton()->isEnabled());
        // Analysis finishes through the event loop, so events must be processed here until the
        // view model reports it idle.
        ASSERT_TRUE(testing::processEventsUntil([&] { return !view.viewModel().isAnalyzing(); }));
        EXPECT_FALSE(view.progressLine()->isVisible());
    }

    // The badge of each row by the file's name.
    static QMap<QString, QString> badges(const AgentChatView &view)
    {
        // Keyed by display name, so the comparison ignores row order and two rows with the same
        // name would collapse into one.
        QMap<QString, QString> byName;
        const PlanMatchRowsModel &model = *view.rowsModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            byName.insert(index.data().toString(), index.data(PlanMatchRowsModel::BadgeTextRole).toString());
        }
        return byName;
    }

    // Returns the first row whose display text equals name, or an invalid index when none does.
    static QModelIndex rowNamed(const AgentChatView &view, const QString &name)
    {
        const PlanMatchRowsModel &model = *view.rowsModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.index(row).data().toString() == name)
                return model.index(row);
        }
        return {};
    }

    static void clickCheckbox(AgentChatView &view, const QModelIndex &index)
    {
        // Clicks where the delegate itself places the checkbox, so the test follows any change to
        // the row layout.
        testing::clickRowPart(*view.matchList(), index,
                              [&index](const QRect &row) { return PlanMatchRowDelegate::checkboxRect(index, row); });
    }

    testing::TemporaryHome m_home;
    testing::FakeAppServices m_fakes;
    testing::Gate m_executionGate;
    QString m_downloads;
};

TEST_F(AgentChatViewTest, ANewScreenShowsTheRequestAndTheSuggestionsOnly)
{
    auto view = makeView();
    // The offline provider is the one selected on a new screen.
    EXPECT_EQ(view->providerPicker()->currentText(), QStringLiteral("Offline Heuristic (Local)"));
    QStringList providers;
    for (int index = 0; index < view->providerPicker()->count(); ++index)
        providers.append(view->providerPicker()->itemText(index));
    EXPECT_EQ(providers, (QStringList{QStringLiteral("Offline Heuristic (Local)"), QStringLiteral("Anthropic (Claude)"),
                                      QStringLiteral("OpenAI (GPT-4o)")}));
    QStringList suggestions;
    for (const QPushButton *button : view->suggestionButtons())
        suggestions.append(button->text());
    EXPECT_EQ(suggestions, AgentChatViewModel::promptSuggestions());
    // Only the request area and suggestions show until a plan exists.
    for (QWidget *section : std::initializer_list<QWidget *>{view->progressLine(), view->errorBanner(), view->planCard(),
                                                             view->resultsCard(), view->summaryBanner()})
        EXPECT_FALSE(section->isVisible());
    // A non-empty result is taken as a written screenshot.
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("agent-empty-en")).isEmpty());

    // "Create Plan" waits for words; Return with blanks only asks nothing.
    EXPECT_FALSE(view->createPlanButton()->isEnabled());
    // A tab comes in by pasting: the key moves the focus.
    view->requestField()->insert(QStringLiteral(" \t "));
    EXPECT_FALSE(view->createPlanButton()->isEnabled());
    // Return on a field of blanks must not start an analysis.
    QTest::keyClick(view->requestField(), Qt::Key_Return);
    EXPECT_FALSE(view->viewModel().isAnalyzing());
    QTest::keyClicks(view->requestField(), QStringLiteral("clean logs "));
    EXPECT_TRUE(view->createPlanButton()->isEnabled());
    // The view model keeps the raw text, blanks and tab included; only the enabling check looks
    // past them.
    EXPECT_EQ(view->viewModel().inputText(), QStringLiteral(" \t clean logs "));

    // Index 2 is the third entry listed above, which maps to AIProvider::openAI.
    view->providerPicker()->setCurrentIndex(2);
    EXPECT_EQ(view->viewModel().selectedProvider(), AIProvider::openAI);
}

TEST_F(AgentChatViewTest, ATrashPlanShowsItsRowsWithTheirRisk)
{
    auto view = makeView(tallPaneSize);
    request(*view, QStringLiteral("Trash files older than 2 weeks in my Downloads"));

    ASSERT_TRUE(view->planCard()->isVisible());
    EXPECT_EQ(view->planSummary()->text(), QStringLiteral("Query candidate files matching criteria for review."));
    // stepTexts holds one list of lines per step: here one step with its description and its
    // target line.
    EXPECT_EQ(view->stepTexts(),
              (QList<QStringList>{{QStringLiteral("Trash unneeded files matching query criteria."),
                                   QStringLiteral("Target: ") + m_downloads + QStringLiteral(" • Action: Trash")}}));

    // Every entry older than two weeks, the folder too; the fresh download is not a match.
    const QMap<QString, QString> expected{
        {QStringLiteral("Toolchain-15.2.dmg"), QStringLiteral("Safe")},
        {QStringLiteral("server.log"), QStringLiteral("Safe")},
        {QStringLiteral("Screenshot 2025-12-02 at 09.41.12.png"), QStringLiteral("Review")},
        {QStringLiteral("スクリーンショット 2025-11-28 10.02.33.png"), QStringLiteral("Review")},
        {QStringLiteral("tax-return-notes.txt"), QStringLiteral("Manual")},
        {QStringLiteral("Old Project"), QStringLiteral("Manual")},
        {QStringLiteral("main.c"), QStringLiteral("Manual")},
        {longName, QStringLiteral("Manual")},
    };
    // Both "Old Project" and the main.c inside it are rows, so the trash plan walks into
    // subfolders, unlike the organize plan.
    EXPECT_EQ(badges(*view), expected);
    // The title count is the row count: 8 matches from the fixture's nine entries.
    EXPECT_EQ(view->matchesTitle()->text(), QStringLiteral("Candidate Matches (8)"));
    EXPECT_EQ(view->selectedSize()->text(), QStringLiteral("Selected: ") + formattedByteCount(3'100'640'000));
    // "&&" is how a button writes one "&".
    EXPECT_EQ(view->confirmButton()->text(), QStringLiteral("Confirm && Move to Trash"));
    EXPECT_TRUE(view->confirmButton()->isEnabled());
    EXPECT_TRUE(view->matchList()->isVisible());
    // The list is as tall as its rows: the screen scrolls, the list never does.
    EXPECT_EQ(view->matchList()->height(), view->matchList()->heightForWidth(view->matchList()->width()));
    EXPECT_EQ(view->matchList()->verticalScrollBar()->maximum(), 0);
    // A Japanese name and path come from a fallback font with taller lines: the row holds
    // them with its insets of 8 above and below (the last row has no gap below it).
    const QModelIndex japanese = rowNamed(*view, QStringLiteral("スクリーンショット 2025-11-28 10.02.33.png"));
    // The last row is needed because only it lacks the gap below, making 2 × 8 the whole vertical
    // padding counted below.
    ASSERT_EQ(japanese.row(), view->rowsModel()->rowCount() - 1);
    // Lays the text out as one line at a width that never wraps, so the height reflects whatever
    // fallback font the text pulls in.
    const auto lineHeight = [](const QString &text, const QFont &font) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        return line.height();
    };
    // The name is drawn in medium-weight body text and the path in caption2, so the row must be at
    // least both line heights plus 16.
    QFont nameFont = TextStyles::body();
    nameFont.setWeight(QFont::Medium);
    EXPECT_GE(view->matchList()->visualRect(japanese).height(),
              lineHeight(japanese.data().toString(), nameFont)
                  + lineHeight(japanese.data(PlanMatchRowsModel::PathRole).toString(), TextStyles::caption2()) + 2 * 8);

    // A manual row's switch does nothing; a review row's switches on.
    const QModelIndex manual = rowNamed(*view, QStringLiteral("tax-return-notes.txt"));
    // Manual rows are not user-checkable, so clicking the checkbox leaves them unchecked.
    EXPECT_FALSE(manual.flags().testFlag(Qt::ItemIsUserCheckable));
    clickCheckbox(*view, manual);
    EXPECT_EQ(manual.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    const QModelIndex review = rowNamed(*view, QStringLiteral("Screenshot 2025-12-02 at 09.41.12.png"));
    // Review rows start unchecked, unlike Safe rows, and a click turns them on.
    EXPECT_EQ(review.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    clickCheckbox(*view, review);
    EXPECT_EQ(review.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(view->selectedSize()->text(), QStringLiteral("Selected: ") + formattedByteCount(3'103'040'000));
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("agent-trash-plan-rows-en")).isEmpty());

    // The keyboard: Space switches the current row, and the screen keeps it in sight.
    view->resize(detailPaneSize);
    QApplication::processEvents();
    view->matchList()->setFocus();
    const int last = view->rowsModel()->rowCount() - 1;
    view->matchList()->setCurrentIndex(view->rowsModel()->index(last));
    const QRect lastRow = view->matchList()->visualRect(view->rowsModel()->index(last));
    // Maps the row's corner from the list's viewport into the scroll area's viewport, where
    // visibility is judged.
    const QPoint seen = view->matchList()->viewport()->mapTo(view->scrollArea()->viewport(), lastRow.topLeft());
    EXPECT_GT(view->scrollArea()->verticalScrollBar()->value(), 0);
    EXPECT_GE(seen.y(), 0);
    EXPECT_LE(seen.y() + lastRow.height(), view->scrollArea()->viewport()->height());
    const Qt::CheckState before = Qt::CheckState(view->rowsModel()->index(last).data(Qt::CheckStateRole).toInt());
    QTest::keyClick(view->matchList(), Qt::Key_Space);
    const bool checkable = view->rowsModel()->index(last).flags().testFlag(Qt::ItemIsUserCheckable);
    // The check state changes exactly when the row is user-checkable, so the assertion holds
    // whatever risk the last row has.
    EXPECT_EQ(view->rowsModel()->index(last).data(Qt::CheckStateRole).toInt() != before, checkable);
}

TEST_F(AgentChatViewTest, AMovePlanOrganizesAndEndsInItsSummary)
{
    auto view = makeView(tallPaneSize);
    // A suggestion fills the field and starts the analysis itself, with no press of "Create Plan".
    view->suggestionButtons().at(4)->click();
    EXPECT_EQ(view->requestField()->text(), QStringLiteral("Organize my Downloads folder"));
    ASSERT_TRUE(testing::processEventsUntil([&] { return !view->viewModel().isAnalyzing(); }));

    // value() returns an empty string rather than failing when the step or its line is missing.
    EXPECT_EQ(view->stepTexts().value(0).value(1), QStringLiteral("Target: ") + m_downloads + QStringLiteral(" • Action: Move"));
    // Only the files lying directly in the folder; every row organizes, whatever its risk.
    const QMap<QString, QString> rows = badges(*view);
    // Seven files lie directly in Downloads, the fresh download among them; the folder and its
    // main.c are left out.
    EXPECT_EQ(rows.size(), 7);
    EXPECT_FALSE(rows.contains(QStringLiteral("Old Project")));
    for (const QString &badge : rows)
        EXPECT_EQ(badge, QStringLiteral("Organize"));
    EXPECT_TRUE(rowNamed(*view, QStringLiteral("tax-return-notes.txt")).flags().testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(view->confirmButton()->text(), QStringLiteral("Confirm && Organize Files"));
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("agent-move-plan-confirm-en")).isEmpty());

    // While the execution runs, neither way out of the dry run can be pressed again.
    m_fakes.executePlan = [this](const QList<PlanMatchResult> &matches, UndoJournal &journal, const QStringList &roots) {
        m_executionGate.wait(std::stop_token());
        return PlanExecutor(m_fakes.trashMover, m_fakes.clock).executeWithReport(matches, journal, roots);
    };
    view->confirmButton()->click();
    // Checked before the gate opens, while the execution is certainly still running.
    EXPECT_FALSE(view->confirmButton()->isEnabled());
    EXPECT_FALSE(view->cancelPlanButton()->isEnabled());
    m_executionGate.open();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->summaryBanner()->isVisible(); }));

    EXPECT_FALSE(view->planCard()->isVisible());
    EXPECT_FALSE(view->resultsCard()->isVisible());
    EXPECT_FALSE(view->errorBanner()->isVisible());
    EXPECT_EQ(view->summaryBanner()->title(), QStringLiteral("Files Organized Successfully!"));
    EXPECT_EQ(view->summaryBanner()->detail(),
              QStringLiteral("7 items organized into categorized folders • Zero KB processed"));
    // The organized file has left the top of Downloads.
    EXPECT_FALSE(QFile::exists(m_downloads + QStringLiteral("/tax-return-notes.txt")));
    // The execution records one run in the undo journal.
    EXPECT_EQ(m_fakes.journal.getRuns().size(), 1);
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("agent-move-summary-en")).isEmpty());
}

TEST_F(AgentChatViewTest, AFailedExecutionShowsItsMessageBesideThePlan)
{
    auto view = makeView();
    // Nothing may be touched outside the managed folders, here none.
    m_fakes.managedFolders.clear();
    request(*view, QStringLiteral("Delete installers older than a week"));
    // Only the 40-day-old dmg counts as an installer older than a week.
    ASSERT_EQ(view->rowsModel()->rowCount(), 1);
    view->confirmButton()->click();
    ASSERT_TRUE(testing::processEventsUntil([&] { return view->errorBanner()->isVisible(); }));

    // The streamed message is printed only when the check fails, to show what the banner actually
    // said.
    EXPECT_TRUE(view->errorBanner()->message().contains(QStringLiteral("Toolchain-15.2.dmg could not be carried out: ")))
        << view->errorBanner()->message().toStdString();
    EXPECT_TRUE(view->planCard()->isVisible());
    EXPECT_TRUE(view->resultsCard()->isVisible());
    EXPECT_FALSE(view->summaryBanner()->isVisible());
    EXPECT_TRUE(view->confirmButton()->isEnabled());
    // The refusal happens before anything reaches the trash.
    EXPECT_TRUE(m_fakes.trash.trashed.isEmpty());

    // As narrow as the screen goes: the long message wraps and the banner grows to hold it.
    view->resize(480, detailPaneSize.height());
    QApplication::processEvents();
    // The first direct QLabel child of the banner is taken as its message.
    const QLabel *message = view->errorBanner()->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(message, nullptr);
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
    // More than two font lines tall means the message wrapped onto at least three lines at this
    // width.
    EXPECT_GT(message->height(), 2 * message->fontMetrics().height());
    EXPECT_FALSE(testing::writeScreenshot(*view, QStringLiteral("agent-failed-narrow-en")).isEmpty());

    // "Cancel Plan" drops the plan; the message stays until the next request.
    view->cancelPlanButton()->click();
    // Cancelling hides the plan card but leaves the error banner shown.
    EXPECT_FALSE(view->planCard()->isVisible());
    EXPECT_TRUE(view->errorBanner()->isVisible());
}

TEST_F(AgentChatViewTest, APlanThatMatchesNothingSaysSoWithoutButtons)
{
    auto view = makeView();
    // The fixture makes files only under Downloads, so this request finds nothing.
    request(*view, QStringLiteral("Delete screenshots older than a month on my Desktop"));
    EXPECT_TRUE(view->planCard()->isVisible());
    EXPECT_TRUE(view->resultsCard()->isVisible());
    EXPECT_TRUE(view->noMatchesText()->isVisible());
    EXPECT_EQ(view->matchesTitle()->text(), QStringLiteral("Candidate Matches (0)"));
    // A selection of nothing is shown as "Zero KB".
    EXPECT_EQ(view->selectedSize()->text(), QStringLiteral("Selected: Zero KB"));
    EXPECT_FALSE(view->matchList()->isVisible());
    EXPECT_FALSE(view->confirmButton()->isVisible());
    EXPECT_FALSE(view->cancelPlanButton()->isVisible());
}

} // namespace
} // namespace halvane
