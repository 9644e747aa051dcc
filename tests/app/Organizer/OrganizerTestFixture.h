#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <variant>

#include <QList>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include "HalvaneApp/Organizer/FolderOrganizerViewModel.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Organizer/OrganizationCategoryGroup.h"
#include "app/FakeAppServices.h"
#include "support/EventLoopWait.h"

namespace halvane::testing {

// Calls of a fake engine that wait, each on its own, until the test answers them; the
// answers then come back through the main thread's event loop, which the test serves by
// hand. So the test decides in which order work finishes. With an answer set for all, a
// call returns at once.
template<typename Request, typename Result>
class HeldCalls final
{
public:
    // An answer, or the error the call throws.
    using Answer = std::variant<Result, std::exception_ptr>;

    ~HeldCalls() { releaseAll(); }

    // On the pool's thread.
    Result hold(const Request &request)
    {
        std::unique_lock lock(m_mutex);
        const std::size_t index = m_requests.size();
        m_requests.push_back(request);
        m_answers.emplace_back(m_answerAll ? std::optional<Answer>(m_answerAll(request)) : std::nullopt);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_answers.at(index).has_value() || m_released; });
        if (!m_answers.at(index))
            return Result();
        const Answer answer = *m_answers.at(index);
        if (const auto *failure = std::get_if<std::exception_ptr>(&answer))
            std::rethrow_exception(*failure);
        return std::get<Result>(answer);
    }

    // Every call from now on returns this at once.
    void answerAll(std::function<Answer(const Request &)> answer)
    {
        const std::lock_guard lock(m_mutex);
        m_answerAll = std::move(answer);
    }
    void holdAll()
    {
        const std::lock_guard lock(m_mutex);
        m_answerAll = nullptr;
    }
    void answer(int index, const Result &result) { answer(index, Answer(result)); }
    void answer(int index, const Answer &answer)
    {
        const std::lock_guard lock(m_mutex);
        m_answers.at(std::size_t(index)) = answer;
        m_changed.notify_all();
    }
    // Waits, serving the event loop, until that many calls came; false when they did not.
    [[nodiscard]] bool waitForCount(int count)
    {
        return processEventsUntil([&] { return this->count() >= count; }, 5000);
    }
    int count() const
    {
        const std::lock_guard lock(m_mutex);
        return int(m_requests.size());
    }
    Request request(int index) const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests.at(std::size_t(index));
    }
    // The first call whose request matches; -1 when none. Calls made at once may come in
    // either order.
    int indexWhere(const std::function<bool(const Request &)> &matches) const
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t index = 0; index < m_requests.size(); ++index) {
            if (matches(m_requests.at(index)))
                return int(index);
        }
        return -1;
    }
    // Lets every waiting call go with an empty result, so that no thread is left waiting.
    void releaseAll()
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Request> m_requests;
    std::deque<std::optional<Answer>> m_answers;
    std::function<Answer(const Request &)> m_answerAll;
    bool m_released = false;
};

struct AnalysisRequest
{
    QString folder;
    bool includeSubfolders = false;
    OrganizationStrategy strategy = OrganizationStrategy::byCategory;
};

struct RenameRequest
{
    qsizetype index = -1;
    QString name;
    QList<OrganizationCategoryGroup> groups;
    QString destRoot;
};

struct ApplyRequest
{
    QList<OrganizationCategoryGroup> groups;
    QStringList allowedRoots;
};

inline ProposedMove proposedMove(const QString &path, qint64 size, const QString &relative = {}, bool isDirectory = false)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    return ProposedMove(Identifiers::makeRandom(), path, path, QStringLiteral("Other"), size, true, isDirectory,
                        relative.isEmpty() ? name : relative);
}

inline OrganizationCategoryGroup categoryGroup(const QString &name, const QList<ProposedMove> &moves,
                                               const QString &root = QStringLiteral("/home/ada/Downloads"))
{
    return OrganizationCategoryGroup(Identifiers::makeRandom(), name, root + QLatin1Char('/') + name, moves);
}

// The organizer screen's view-model over the window's fake services, with an engine whose
// calls the test holds and answers.
struct OrganizerScreenFixture : FakeAppServices
{
    OrganizerScreenFixture()
    {
        managedFolders = {QStringLiteral("/home/ada/Documents"), QStringLiteral("/home/ada/Downloads")};
        discoverSubfolders = [this](const QString &folder, int depth) {
            depths.append(depth);
            return listings.hold(folder);
        };
        analyzeFolder = [this](const QString &folder, bool includeSubfolders, OrganizationStrategy strategy) {
            return analyses.hold(AnalysisRequest{folder, includeSubfolders, strategy});
        };
        updateCategory = [this](qsizetype index, const QString &name, const QList<OrganizationCategoryGroup> &groups,
                                const QString &root) { return renames.hold(RenameRequest{index, name, groups, root}); };
        applyMoves = [this](const QList<OrganizationCategoryGroup> &groups, UndoJournal &into, const QStringList &roots) {
            EXPECT_EQ(&into, &journal);
            const std::optional<PlanExecutionSummary> summary = applications.hold(ApplyRequest{groups, roots});
            if (!summary)
                throw std::runtime_error("let go unanswered");
            return *summary;
        };
        listings.answerAll([](const QString &) { return QList<QString>(); });
    }

    ~OrganizerScreenFixture()
    {
        listings.releaseAll();
        analyses.releaseAll();
        renames.releaseAll();
        applications.releaseAll();
        QThreadPool::globalInstance()->waitForDone();
    }

    // Serves the event loop until the view-model has taken every answer already given.
    static void settle() { (void)processEventsUntil([] { return false; }, 50); }

    // Starts the screen and answers its first analysis with the groups.
    bool startWith(const QList<OrganizationCategoryGroup> &groups)
    {
        model.start();
        if (!analyses.waitForCount(analyses.count() + 1))
            return false;
        analyses.answer(analyses.count() - 1, groups);
        return processEventsUntil([this] { return !model.isAnalyzing(); });
    }

    HeldCalls<QString, QList<QString>> listings;
    HeldCalls<AnalysisRequest, QList<OrganizationCategoryGroup>> analyses;
    HeldCalls<RenameRequest, QList<OrganizationCategoryGroup>> renames;
    HeldCalls<ApplyRequest, std::optional<PlanExecutionSummary>> applications;
    QList<int> depths;
    QList<std::optional<QString>> chosenFolders; // what the folder chooser answers, in turn
    FolderOrganizerViewModel model{services(), [this]() -> std::optional<QString> {
                                       return chosenFolders.isEmpty() ? std::nullopt : chosenFolders.takeFirst();
                                   }};
};

} // namespace halvane::testing
