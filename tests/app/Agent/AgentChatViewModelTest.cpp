/*
 * Tests the agent chat view-model against scripted fake services: asking for a plan, the dry run
 * that turns it into rows, switching rows on and off, and executing. The fakes' lambdas may run on
 * worker threads, so the lists they fill are guarded by m_mutex. Gates let a test hold a plan
 * request or the execution until it opens them. Each test drives the view-model on the main
 * thread, serves the event loop until a busy flag falls, then checks what is shown and what the
 * fakes received.
 */
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>

#include <gtest/gtest.h>

#include <QDir>
#include <QThreadPool>

#include "HalvaneApp/Agent/AgentChatViewModel.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Safety/SecurityError.h"
#include "HalvaneCore/Safety/TrashError.h"
#include "app/Cleanup/CleanupTestFixture.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// A fixed instant, so that items, plans and summaries built at different times still compare
// equal.
const QDateTime when(QDate(2026, 1, 10), QTime(8, 0), QTimeZone::utc());

CleaningPlanStep step(const QString &folder, PlannedAction action, const QString &explanation = QStringLiteral("Why"))
{
    // Only a move step gets a destination, which is its own folder; every other action leaves it
    // absent.
    return CleaningPlanStep(Identifiers::makeRandom(), folder, CleaningFilter(), action,
                            action == PlannedAction::move ? std::optional<QString>(folder) : std::nullopt,
                            explanation);
}

CleaningPlan plan(const QString &summary, QList<CleaningPlanStep> steps = {})
{
    // The summary doubles as the dry-run key, because m_rows is looked up by a plan's summary. An
    // unscripted prompt gets plan(prompt), so by default the prompt text itself finds the scripted
    // rows.
    return CleaningPlan(Identifiers::makeRandom(), summary, std::move(steps), summary, true, when);
}

PlanMatchResult row(const QString &path, qint64 size, RiskLabel risk, PlannedAction action = PlannedAction::trash)
{
    const FileItem item(Identifiers::makeRandom(), path, std::nullopt, size, when, when, std::nullopt,
                        ScanCategory::oldDownloads, risk, std::nullopt, false);
    // A row starts switched on only for a move or a safe risk, so review and manual trash rows
    // start off.
    const bool selected = action == PlannedAction::move || risk == RiskLabel::safe;
    return PlanMatchResult(Identifiers::makeRandom(), item, action, std::nullopt, QStringLiteral("Why"), selected);
}

// The screen's view-model over fake services: plans and rows the test scripts, and an
// execution that records what it was given and answers as the test says. Work comes back
// through the event loop, which the test serves.
class AgentChatViewModelTest : public ::testing::Test
{
protected:
    AgentChatViewModelTest()
    {
        m_fakes.managedFolders = {QStringLiteral("/home/ada/Downloads"), QStringLiteral("/home/ada/Desktop")};
        // The request is logged before any gate is waited on, so a held request already counts in
        // requests().
        m_fakes.requestPlan = [this](const QString &prompt, AIProvider provider, const QList<FileMetadataEntry> &samples) {
            {
                const std::lock_guard lock(m_mutex);
                m_requests.append({prompt, provider, samples.size()});
            }
            // A gated prompt blocks its worker until the test opens the gate; the fresh stop_token
            // never asks it to stop.
            if (m_gates.count(prompt))
                m_gates.at(prompt)->wait(std::stop_token());
            // An unscripted prompt is answered with a plan without steps whose summary is the
            // prompt itself.
            return m_plans.count(prompt) ? m_plans.at(prompt) : plan(prompt);
        };
        m_fakes.dryRunPlan = [this](const CleaningPlan &given, const QList<FileItem> &candidates) {
            const std::lock_guard lock(m_mutex);
            // Every dry run counts, including those whose answer the view-model later drops;
            // settleAfter waits on this count.
            ++m_dryRuns;
            m_candidates = candidates;
            // An unscripted summary matches no rows and gives an empty list.
            return m_rows.count(given.summary()) ? m_rows.at(given.summary()) : QList<PlanMatchResult>();
        };
        m_fakes.executePlan = [this](const QList<PlanMatchResult> &rows, UndoJournal &journal,
                                     const QStringList &allowedRoots) {
            {
                const std::lock_guard lock(m_mutex);
                // The journal is kept by address so a test can check that the execution got the
                // fakes' own journal.
                m_executions.append({rows, &journal, allowedRoots});
            }
            if (m_executionGate)
                m_executionGate->wait(std::stop_token());
            // m_execute is read when the execution runs, so a test can replace it before
            // confirming.
            return m_execute();
        };
        m_viewModel = std::make_unique<AgentChatViewModel>(m_fakes.services());
    }

    ~AgentChatViewModelTest() override
    {
        // Every gate is opened first to release any blocked worker. Waiting for the pool before
        // the members are destroyed keeps the lambdas from touching a destroyed fixture.
        for (auto &[prompt, gate] : m_gates)
            gate->open();
        if (m_executionGate)
            m_executionGate->open();
        QThreadPool::globalInstance()->waitForDone();
    }

    // What one plan request received: the prompt, the provider and the number of file metadata
    // samples.
    struct Request
    {
        QString prompt;
        AIProvider provider;
        qsizetype sampleFiles;
    };
    // What one execution received. journal is only compared by address.
    struct Execution
    {
        QList<PlanMatchResult> rows;
        UndoJournal *journal;
        QStringList allowedRoots;
    };

    // Asks for the request and waits for its plan.
    void ask(const QString &request)
    {
        m_viewModel->setInputText(request);
        m_viewModel->submitPrompt();
        // An ASSERT in a helper returns only from the helper, so the calling test carries on after
        // such a failure.
        ASSERT_TRUE(testing::processEventsUntil([&] { return !m_viewModel->isAnalyzing(); }));
    }

    void confirmAndWait()
    {
        m_viewModel->executePlan();
        ASSERT_TRUE(testing::processEventsUntil([&] { return !m_viewModel->isExecuting(); }));
    }

    // Lets the answers of the requests dry-run so far arrive: an answer that is dropped
    // shows nowhere, so there is nothing else to wait for.
    void settleAfter(int dryRuns)
    {
        // A dropped answer leaves no mark to wait for, so once the count matches, the loop is
        // served for a fixed spell with a condition that never holds.
        ASSERT_TRUE(testing::processEventsUntil([&] { return m_dryRuns == dryRuns; }));
        (void)testing::processEventsUntil([] { return false; }, 100);
    }

    testing::Gate &gate(const QString &prompt)
    {
        // emplace leaves an existing gate in place, so asking twice for the same prompt returns
        // the same gate.
        return *m_gates.emplace(prompt, std::make_unique<testing::Gate>()).first->second;
    }

    // Copied under the lock, since a plan request may still be appending on another thread.
    QList<Request> requests()
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    QString shownSummary() const
    {
        // An empty string stands for no plan shown.
        return m_viewModel->generatedPlan() ? m_viewModel->generatedPlan()->summary() : QString();
    }

    testing::FakeAppServices m_fakes;
    std::unique_ptr<AgentChatViewModel> m_viewModel;
    std::mutex m_mutex;
    QList<Request> m_requests;
    std::map<QString, std::unique_ptr<testing::Gate>> m_gates;
    std::map<QString, CleaningPlan> m_plans;
    std::map<QString, QList<PlanMatchResult>> m_rows;
    QList<FileItem> m_candidates;
    // Atomic because dry runs increment it on another thread while settleAfter polls it on the
    // main thread.
    std::atomic<int> m_dryRuns = 0;
    QList<Execution> m_executions;
    // Null lets executions run straight through without waiting.
    std::unique_ptr<testing::Gate> m_executionGate;
    // By default an execution carries out one item of 100 bytes and skips nothing.
    std::function<PlanExecutor::Execution()> m_execute = [] {
        return PlanExecutor::Execution{PlanExecutionSummary(QUuid::createUuid(), 1, 100, when), {}};
    };
};

TEST_F(AgentChatViewModelTest, BlankRequestsAreIgnoredAndLeaveWhatIsShown)
{
    m_rows.emplace(QStringLiteral("Trash old installers"),
                   QList{row(QStringLiteral("/home/ada/Downloads/a.dmg"), 10, RiskLabel::safe),
                         row(QStringLiteral("/home/ada/Downloads/b.dmg"), 20, RiskLabel::safe)});
    // One skipped row leaves both a summary and an error message, so the loop below can check that
    // blank requests keep both.
    m_execute = [] {
        return PlanExecutor::Execution{PlanExecutionSummary(QUuid::createUuid(), 1, 10, when),
                                       {PlanExecutor::SkippedRow{1, QStringLiteral("/home/ada/Downloads/b.dmg"),
                                                                 QStringLiteral("Nothing is there any more."), false}}};
    };
    ask(QStringLiteral("Trash old installers"));
    confirmAndWait();
    ASSERT_TRUE(m_viewModel->executionSummary());
    ASSERT_TRUE(m_viewModel->errorMessage());

    // Tabs and space separators are blanks; the request is not asked, nothing changes.
    for (const QString &blank : {QString(), QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral(" \t  \t"),
                                 QStringLiteral("\u00a0\u2003 \u3000")}) {
        SCOPED_TRACE(blank.toStdString());
        m_viewModel->setInputText(blank);
        EXPECT_FALSE(m_viewModel->canCreatePlan());
        m_viewModel->submitPrompt();
        EXPECT_FALSE(m_viewModel->isAnalyzing());
        EXPECT_TRUE(m_viewModel->executionSummary());
        EXPECT_TRUE(m_viewModel->errorMessage());
    }
    // Only one dry run so far, from the first request; settling confirms that no blank request
    // reached the planner.
    settleAfter(1);
    EXPECT_EQ(requests().size(), 1);
    EXPECT_TRUE(m_viewModel->executionSummary());
    EXPECT_TRUE(m_viewModel->errorMessage());

    // A line break is no blank: such a request is asked, and it clears the summary and the
    // message at once.
    m_viewModel->setInputText(QStringLiteral("\n"));
    EXPECT_TRUE(m_viewModel->canCreatePlan());
    m_viewModel->submitPrompt();
    // These checks run before the event loop is served, so the clearing happens inside
    // submitPrompt itself.
    EXPECT_TRUE(m_viewModel->isAnalyzing());
    EXPECT_FALSE(m_viewModel->canCreatePlan());
    EXPECT_FALSE(m_viewModel->executionSummary());
    EXPECT_FALSE(m_viewModel->errorMessage());
    EXPECT_TRUE(m_viewModel->executionSummaryTitle().isEmpty());
    ASSERT_TRUE(testing::processEventsUntil([&] { return !m_viewModel->isAnalyzing(); }));
    EXPECT_EQ(requests().size(), 2);
}

TEST_F(AgentChatViewModelTest, SendsTheTextAsTypedToTheChosenPlannerWithoutFileMetadata)
{
    // The leading spaces and trailing tab must reach the planner unchanged: the request is not
    // trimmed.
    const QString request = QStringLiteral("  Organize my Downloads folder\t");
    // The plan is keyed by the untrimmed prompt; a trimmed request would miss it and get the
    // default plan instead.
    m_plans.emplace(request, plan(QStringLiteral("Organize"), {step(QStringLiteral("/home/ada/Downloads"), PlannedAction::move)}));
    m_rows.emplace(QStringLiteral("Organize"), QList{row(QStringLiteral("/home/ada/Downloads/a.pdf"), 10, RiskLabel::manual,
                                                       PlannedAction::move)});
    m_viewModel->setSelectedProvider(AIProvider::openAI);
    ask(request);

    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests().at(0).prompt, request);
    EXPECT_EQ(requests().at(0).provider, AIProvider::openAI);
    // Zero samples means no file metadata entries went with the request.
    EXPECT_EQ(requests().at(0).sampleFiles, 0);
    EXPECT_EQ(shownSummary(), QStringLiteral("Organize"));
    ASSERT_EQ(m_viewModel->matchResults().size(), 1);
    EXPECT_TRUE(m_viewModel->isMovePlan());
    EXPECT_EQ(m_viewModel->confirmButtonText(), QStringLiteral("Confirm & Organize Files"));
    EXPECT_EQ(m_viewModel->confirmButtonSymbol(), QStringLiteral("folder.badge.gearshape"));
}

TEST_F(AgentChatViewModelTest, WalksTheStepsFoldersOrTheManagedFoldersForAPlanWithoutSteps)
{
    // Real folders and files are made, since the candidates come from walking the disk.
    testing::TemporaryHome home;
    const QString downloads = home.makeFolder(QStringLiteral("Downloads"));
    const QString desktop = home.makeFolder(QStringLiteral("Desktop"));
    const QString elsewhere = home.makeFolder(QStringLiteral("Elsewhere"));
    for (const QString &file : {QStringLiteral("Downloads/a.dmg"), QStringLiteral("Downloads/b.zip"),
                                QStringLiteral("Desktop/c.png"), QStringLiteral("Elsewhere/d.txt")})
        home.makeFile(file, "x");
    m_fakes.managedFolders = {downloads, desktop};
    m_plans.emplace(QStringLiteral("no steps"), plan(QStringLiteral("no steps")));
    m_plans.emplace(QStringLiteral("two steps"),
                    plan(QStringLiteral("two steps"), {step(elsewhere, PlannedAction::trash), step(downloads, PlannedAction::review)}));

    struct Case
    {
        const char *request;
        QStringList folders; // of the candidates, in order
    };
    // The managed folders are walked only for a plan without steps; a step's folder is
    // walked even when it is not a managed one.
    const Case cases[] = {
        {"no steps", {downloads, downloads, desktop}},
        {"two steps", {elsewhere, downloads, downloads}},
    };
    // Downloads holds two files and Desktop one. A plan without steps yields them in
    // managed-folder order. The two-step plan yields Elsewhere's one file before Downloads' two,
    // following its step order.
    for (const Case &test : cases) {
        SCOPED_TRACE(test.request);
        ask(QString::fromLatin1(test.request));
        QStringList folders;
        // m_candidates holds only the last dry run's candidates, so each case reads its own.
        for (const FileItem &candidate : m_candidates)
            folders.append(PathText::parentFolder(candidate.url()).toString());
        EXPECT_EQ(folders, test.folders);
    }
}

TEST_F(AgentChatViewModelTest, TheNewestRequestWinsWhicheverFinishesFirst)
{
    // The older request finishes first: its plan is dropped, and the screen stays busy.
    testing::Gate &first = gate(QStringLiteral("first"));
    // The second request is the first suggestion itself, so its text keys the gate and becomes its
    // default plan's summary.
    testing::Gate &second = gate(AgentChatViewModel::promptSuggestions().at(0));
    m_viewModel->setInputText(QStringLiteral("first"));
    m_viewModel->submitPrompt();
    // A suggestion pressed while a request runs asks again.
    m_viewModel->chooseSuggestion(AgentChatViewModel::promptSuggestions().at(0));
    EXPECT_EQ(m_viewModel->inputText(), AgentChatViewModel::promptSuggestions().at(0));
    // Opening the first gate lets the older plan reach its dry run; settleAfter(1) then shows it
    // was dropped while the newer request is still held.
    first.open();
    settleAfter(1);
    EXPECT_TRUE(m_viewModel->isAnalyzing());
    EXPECT_FALSE(m_viewModel->generatedPlan());
    second.open();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !m_viewModel->isAnalyzing(); }));
    EXPECT_EQ(shownSummary(), AgentChatViewModel::promptSuggestions().at(0));

    // The newer request finishes first: its plan stays when the older one answers.
    testing::Gate &third = gate(QStringLiteral("third"));
    // The fourth gate is opened before asking, so the fourth request answers at once while the
    // third is held.
    gate(QStringLiteral("fourth")).open();
    m_viewModel->setInputText(QStringLiteral("third"));
    m_viewModel->submitPrompt();
    m_viewModel->setInputText(QStringLiteral("fourth"));
    m_viewModel->submitPrompt();
    ASSERT_TRUE(testing::processEventsUntil([&] { return shownSummary() == QStringLiteral("fourth"); }));
    EXPECT_FALSE(m_viewModel->isAnalyzing());
    third.open();
    // Four dry runs in all: first, the suggestion, fourth, and finally third, whose late plan must
    // not replace fourth.
    settleAfter(4);
    EXPECT_EQ(requests().size(), 4);
    EXPECT_EQ(shownSummary(), QStringLiteral("fourth"));
    EXPECT_FALSE(m_viewModel->isAnalyzing());
}

TEST_F(AgentChatViewModelTest, SwitchesFollowTheRowsThatMayBeCarriedOut)
{
    // Sizes 1000, 200, 30 and 4 keep each sum readable. Both safe rows start on, so the selection
    // is 1000 + 4 = 1004.
    QList<PlanMatchResult> rows{row(QStringLiteral("/d/safe.log"), 1000, RiskLabel::safe),
                                row(QStringLiteral("/d/review.png"), 200, RiskLabel::review),
                                row(QStringLiteral("/d/manual.txt"), 30, RiskLabel::manual)};
    // A row switched on that may not be carried out still counts in the selection.
    rows.append(row(QStringLiteral("/d/locked.log"), 4, RiskLabel::safe));
    rows.last().setCanExecute(false);
    m_rows.emplace(QStringLiteral("mixed"), rows);
    ask(QStringLiteral("mixed"));
    EXPECT_EQ(m_viewModel->candidateMatchesText(), QStringLiteral("Candidate Matches (4)"));
    EXPECT_EQ(m_viewModel->selectedBytes(), 1004);
    EXPECT_EQ(m_viewModel->selectedSizeText(), QStringLiteral("Selected: ") + formattedByteCount(1004));
    EXPECT_FALSE(m_viewModel->isMovePlan());
    EXPECT_EQ(m_viewModel->confirmButtonText(), QStringLiteral("Confirm & Move to Trash"));
    EXPECT_EQ(m_viewModel->confirmButtonSymbol(), QStringLiteral("trash.fill"));

    m_viewModel->setRowSelected(2, true); // manual: refused
    m_viewModel->setRowSelected(3, false); // not executable: refused
    m_viewModel->setRowSelected(1, true);
    m_viewModel->setRowSelected(0, false);
    EXPECT_FALSE(m_viewModel->matchResults().at(2).isSelected());
    EXPECT_TRUE(m_viewModel->matchResults().at(3).isSelected());
    // The review row is on (200) and the locked row is still on (4), which gives 204 bytes over
    // two rows.
    EXPECT_EQ(m_viewModel->selectedBytes(), 204);
    EXPECT_EQ(m_viewModel->selectedCount(), 2);

    m_viewModel->setRowSelected(1, false);
    m_viewModel->setRowSelected(3, false);
    EXPECT_TRUE(m_viewModel->canConfirm()); // the locked row is still on

    // A plan that matched nothing: nothing to confirm, and confirming does nothing.
    ask(QStringLiteral("nothing"));
    EXPECT_TRUE(m_viewModel->generatedPlan());
    EXPECT_EQ(m_viewModel->candidateMatchesText(), QStringLiteral("Candidate Matches (0)"));
    // An empty selection shows the formatter's zero text.
    EXPECT_EQ(m_viewModel->selectedSizeText(), QStringLiteral("Selected: Zero KB"));
    EXPECT_FALSE(m_viewModel->canConfirm());
    m_viewModel->executePlan();
    EXPECT_FALSE(m_viewModel->isExecuting());
    // Waiting for the pool ensures that no execution started in the background before m_executions
    // is read.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_TRUE(m_executions.isEmpty());
}

TEST_F(AgentChatViewModelTest, AnExecutionEndsInASummaryOrKeepsThePlanWithItsMessage)
{
    const QString gone = QStringLiteral("/home/ada/Downloads/gone.dmg");
    // Two skip reports: one for the first row with a plain message, one for /etc/passwd carrying
    // the protected-path error's text.
    const PlanExecutor::SkippedRow skippedRow{0, gone, QStringLiteral("Nothing is there any more."), false};
    const PlanExecutor::SkippedRow refusedRow{1, QStringLiteral("/etc/passwd"),
                                              SecurityError::protectedPath(QStringLiteral("/etc/passwd")).description(),
                                              true};
    // Builds an execute callback that returns a fixed summary and skip list, both captured by
    // value.
    const auto answer = [](qint64 items, qint64 bytes, QList<PlanExecutor::SkippedRow> skipped) {
        return [=] {
            return PlanExecutor::Execution{PlanExecutionSummary(QUuid::createUuid(), items, bytes, when), skipped};
        };
    };
    struct Case
    {
        const char *name;
        std::function<PlanExecutor::Execution()> execute;
        bool succeeds;
        std::optional<QString> message;
        QString detail; // of a success
    };
    // Per the expected details, 1500 bytes show as 2 KB and 1000 as 1 KB, and the item count is
    // never made singular.
    const Case cases[] = {
        {"carried out", answer(2, 1500, {}), true, std::nullopt, QStringLiteral("2 items moved to Trash • 2 KB processed")},
        {"nothing to carry out (review rows)", answer(0, 0, {}), true, std::nullopt,
         QStringLiteral("0 items moved to Trash • Zero KB processed")},
        // What could not be done is said, also beside a success.
        {"one left out", answer(1, 1000, {skippedRow}), true,
         gone + QStringLiteral(" could not be carried out: Nothing is there any more."),
         QStringLiteral("1 items moved to Trash • 1 KB processed")},
        {"two left out", answer(1, 1000, {skippedRow, refusedRow}), true,
         QStringLiteral("2 items could not be carried out. The first, ") + gone
             + QStringLiteral(", failed with: Nothing is there any more."),
         QStringLiteral("1 items moved to Trash • 1 KB processed")},
        // Every kept row refused: no success is reported.
        {"everything refused", answer(0, 0, {refusedRow}), false,
         QStringLiteral("/etc/passwd could not be carried out: ") + refusedRow.message, {}},
        {"the execution throws",
         [] () -> PlanExecutor::Execution {
             // A thrown trash error becomes the shown message, and the plan is kept.
             throw TrashError(TrashError::Kind::underlyingError, QStringLiteral("Input/output error"));
         },
         false, QStringLiteral("Trash operation failed: Input/output error"), {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // Each case uses its name as the prompt, and so as the plan's summary; operator[] replaces
        // any rows already stored under that name.
        m_rows[QString::fromLatin1(test.name)] = {row(gone, 1000, RiskLabel::safe), row(QStringLiteral("/etc/passwd"), 500, RiskLabel::review)};
        ask(QString::fromLatin1(test.name));
        // Switching the review row on means both rows are confirmed, the safe one and the review
        // one.
        m_viewModel->setRowSelected(1, true);
        const QList<PlanMatchResult> confirmed = m_viewModel->matchResults();
        m_execute = test.execute;
        // Cleared for each case so only that case's executions count; a failing case expects
        // exactly two.
        m_executions.clear();
        confirmAndWait();

        ASSERT_EQ(m_executions.size(), 1);
        EXPECT_EQ(m_executions.at(0).rows, confirmed);
        EXPECT_EQ(m_executions.at(0).journal, &m_fakes.journal);
        EXPECT_EQ(m_executions.at(0).allowedRoots, m_fakes.managedFolders);
        EXPECT_EQ(m_viewModel->errorMessage(), test.message);
        if (test.succeeds) {
            EXPECT_FALSE(m_viewModel->generatedPlan());
            EXPECT_TRUE(m_viewModel->matchResults().isEmpty());
            EXPECT_EQ(m_viewModel->executionSummaryTitle(), QStringLiteral("Plan Executed Successfully!"));
            EXPECT_EQ(m_viewModel->executionSummaryDetail(), test.detail);
        } else {
            // The plan, the rows and the user's switches stay, and a second confirmation
            // runs the execution again.
            EXPECT_EQ(shownSummary(), QString::fromLatin1(test.name));
            EXPECT_EQ(m_viewModel->matchResults(), confirmed);
            EXPECT_FALSE(m_viewModel->executionSummary());
            EXPECT_TRUE(m_viewModel->canConfirm());
            confirmAndWait();
            // The second confirmation hands the same rows to a new execution, which again fails.
            EXPECT_EQ(m_executions.size(), 2);
        }
    }
}

TEST_F(AgentChatViewModelTest, TheSummaryFollowsThePlanThatWasExecuted)
{
    const QString downloads = QStringLiteral("/home/ada/Downloads");
    // One move step among trash steps makes the whole plan a move plan.
    m_plans.emplace(QStringLiteral("mixed"), plan(QStringLiteral("mixed"), {step(downloads, PlannedAction::trash),
                                                                            step(downloads, PlannedAction::move)}));
    m_rows.emplace(QStringLiteral("mixed"), QList{row(downloads + QStringLiteral("/a.dmg"), 10, RiskLabel::manual),
                                                  row(downloads + QStringLiteral("/b.pdf"), 10, RiskLabel::review,
                                                      PlannedAction::move)});
    m_execute = [] { return PlanExecutor::Execution{PlanExecutionSummary(QUuid::createUuid(), 3, 0, when), {}}; };
    ask(QStringLiteral("mixed"));
    // One move step makes the whole plan a move plan.
    EXPECT_TRUE(m_viewModel->isMovePlan());
    confirmAndWait();
    // isMovePlan falls once the plan is gone, yet the summary keeps the wording of the move plan
    // that was executed.
    EXPECT_FALSE(m_viewModel->isMovePlan());
    EXPECT_EQ(m_viewModel->executionSummaryTitle(), QStringLiteral("Files Organized Successfully!"));
    EXPECT_EQ(m_viewModel->executionSummaryDetail(),
              QStringLiteral("3 items organized into categorized folders • Zero KB processed"));

    // A later request clears the summary at once and shows the new plan when it arrives.
    m_rows.emplace(QStringLiteral("trash"), QList{row(downloads + QStringLiteral("/c.dmg"), 10, RiskLabel::safe)});
    m_viewModel->setInputText(QStringLiteral("trash"));
    m_viewModel->submitPrompt();
    // Checked before the loop is served: submitting clears the summary at once.
    EXPECT_FALSE(m_viewModel->executionSummary());
    EXPECT_TRUE(m_viewModel->isAnalyzing());
    ASSERT_TRUE(testing::processEventsUntil([&] { return !m_viewModel->isAnalyzing(); }));
    confirmAndWait();
    EXPECT_EQ(m_viewModel->executionSummaryTitle(), QStringLiteral("Plan Executed Successfully!"));
}

TEST_F(AgentChatViewModelTest, AnExecutionRunsOnceOverTheRowsAsConfirmed)
{
    m_rows.emplace(QStringLiteral("trash"), QList{row(QStringLiteral("/d/a.log"), 10, RiskLabel::safe),
                                                  row(QStringLiteral("/d/b.log"), 20, RiskLabel::safe)});
    m_rows.emplace(QStringLiteral("newer"), QList{row(QStringLiteral("/d/c.log"), 30, RiskLabel::safe)});
    ask(QStringLiteral("trash"));
    const QList<PlanMatchResult> confirmed = m_viewModel->matchResults();
    // The gate holds the execution on its worker, so the test can act while it runs.
    m_executionGate = std::make_unique<testing::Gate>();
    m_viewModel->executePlan();
    EXPECT_TRUE(m_viewModel->isExecuting());
    EXPECT_FALSE(m_viewModel->canConfirm());
    EXPECT_FALSE(m_viewModel->canCancelPlan());

    // While it runs: a second confirmation and "Cancel Plan" are refused, and a switch
    // changed now is not carried out.
    m_viewModel->executePlan();
    m_viewModel->cancelPlan();
    EXPECT_TRUE(m_viewModel->generatedPlan());
    // Switching the second row off now has no effect on what was confirmed; the execution was
    // given the rows as they stood at confirmation.
    m_viewModel->setRowSelected(1, false);
    // A plan asked for meanwhile is not the one carried out: it stays after the success.
    ask(QStringLiteral("newer"));
    m_executionGate->open();
    ASSERT_TRUE(testing::processEventsUntil([&] { return !m_viewModel->isExecuting(); }));
    // Waits for the worker to return before m_executions is read.
    QThreadPool::globalInstance()->waitForDone();

    ASSERT_EQ(m_executions.size(), 1);
    EXPECT_EQ(m_executions.at(0).rows, confirmed);
    EXPECT_TRUE(m_viewModel->executionSummary());
    // The success leaves the newer plan in place, still ready to confirm.
    EXPECT_EQ(shownSummary(), QStringLiteral("newer"));
    EXPECT_EQ(m_viewModel->matchResults().size(), 1);
    EXPECT_TRUE(m_viewModel->canConfirm());
}

TEST_F(AgentChatViewModelTest, CancelPlanDropsThePlanAndKeepsTheRest)
{
    m_rows.emplace(QStringLiteral("trash"), QList{row(QStringLiteral("/d/a.log"), 10, RiskLabel::safe)});
    // The execution fails with a security error, so the plan stays and the message is set.
    m_execute = [] () -> PlanExecutor::Execution { throw SecurityError::emptyPath(); };
    m_viewModel->setSelectedProvider(AIProvider::anthropic);
    ask(QStringLiteral("trash"));
    confirmAndWait();
    ASSERT_TRUE(m_viewModel->errorMessage());

    // cancelPlan clears the plan and its rows but keeps the message, the typed text and the chosen
    // provider.
    m_viewModel->cancelPlan();
    EXPECT_FALSE(m_viewModel->generatedPlan());
    EXPECT_TRUE(m_viewModel->matchResults().isEmpty());
    EXPECT_EQ(m_viewModel->errorMessage(), SecurityError::emptyPath().description());
    EXPECT_EQ(m_viewModel->inputText(), QStringLiteral("trash"));
    EXPECT_EQ(m_viewModel->selectedProvider(), AIProvider::anthropic);
}

} // namespace
} // namespace halvane
