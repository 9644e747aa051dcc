#include "HalvaneCore/Rules/RuleEngine.h"

#include <algorithm>

#include <QJsonArray>
#include <QSet>

#include "HalvaneCore/Agent/CleaningFilter.h"
#include "HalvaneCore/Agent/PlanExecutor.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Platform/PreferencesStore.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"
#include "HalvaneCore/Storage/MoveRun.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

namespace {

// A trigger made ready once per run: its folder found in the home layout, in both the
// spellings a candidate's path may have (as the layout gives it, and with links resolved,
// as a granted folder is kept), and its other conditions in the dry run's filter form.
struct PreparedTrigger
{
    QStringList folders; // empty: no folder condition
    CleaningFilter filter;
};

PreparedTrigger prepare(const RuleTrigger &trigger, const HomeLayout &layout)
{
    PreparedTrigger prepared{{},
                             CleaningFilter(trigger.categories(), trigger.fileExtensions(), trigger.minimumAgeDays(),
                                            trigger.minimumSizeBytes(), trigger.namePattern())};
    if (const std::optional<QString> &folder = trigger.folderPath(); folder && !folder->isEmpty()) {
        const QString resolved = layout.resolve(*folder);
        prepared.folders.append(resolved);
        // A relative text names no fixed folder; no absolute path lies in it.
        if (resolved.startsWith(u'/')) {
            const QString canonical = FileSystem::canonicalPath(resolved);
            if (canonical != resolved)
                prepared.folders.append(canonical);
        }
    }
    return prepared;
}

// Below the folder, not the folder itself: a rule for what lies in Downloads never takes
// Downloads, and a sibling such as "Downloads Old" is another folder.
bool liesIn(const QString &path, const QString &folder)
{
    return PathText::isInsideOrEqual(path, folder)
        && PathText::withoutTrailingSeparators(path).size() > PathText::withoutTrailingSeparators(folder).size();
}

bool meets(const FileItem &file, const PreparedTrigger &trigger, const QDateTime &relativeTo)
{
    if (file.riskLabel() == RiskLabel::manual)
        return false;
    if (!trigger.folders.isEmpty()
        && std::none_of(trigger.folders.cbegin(), trigger.folders.cend(),
                        [&](const QString &folder) { return liesIn(file.url(), folder); }))
        return false;
    return PlanExecutor::matches(file, trigger.filter, relativeTo);
}

// Whether one of the folders that hold path (not path itself) is in paths.
bool isInsideAny(const QString &path, const QSet<QString> &paths)
{
    QStringView current = PathText::withoutTrailingSeparators(path);
    while (true) {
        const QStringView parent = PathText::parentFolder(current);
        if (parent == current)
            return false;
        if (paths.contains(parent.toString()))
            return true;
        current = parent;
    }
}

} // namespace

RuleEngine::RuleEngine(PreferencesStore &preferences, const Clock &clock, RemovalRun::MoveToTrash moveToTrash,
                       JournalSource journal)
    : m_preferences(preferences)
    , m_clock(clock)
    , m_moveToTrash(std::move(moveToTrash))
    , m_journal(std::move(journal))
{
    StoredRules stored = loadStoredRules(m_preferences, m_clock);
    m_rules = std::move(stored.rules);
    m_storedRulesAreUnreadable = stored.isUnreadable;
}

RuleEngine &RuleEngine::shared()
{
    static RuleEngine engine(PreferencesStore::shared(), Clock::system());
    return engine;
}

UndoJournal &RuleEngine::sharedJournal()
{
    return UndoJournal::shared();
}

RuleEngine::StoredRules RuleEngine::loadStoredRules(const PreferencesStore &preferences, const Clock &clock)
{
    if (!preferences.contains(storageKey))
        return {BuiltInRuleTemplates::defaultRules(clock), false};
    if (const std::optional<QByteArray> data = preferences.data(storageKey)) {
        try {
            return {json::readList<CleanupRule>(json::arrayFromBytes(*data), CleanupRule::fromJson), false};
        } catch (const Error &) {
        }
    }
    return {BuiltInRuleTemplates::defaultRules(clock), true};
}

QList<CleanupRule> RuleEngine::getRules()
{
    const std::lock_guard lock(m_mutex);
    return m_rules;
}

bool RuleEngine::storedRulesAreUnreadable()
{
    const std::lock_guard lock(m_mutex);
    return m_storedRulesAreUnreadable;
}

void RuleEngine::addOrUpdateRule(const CleanupRule &rule)
{
    const std::lock_guard lock(m_mutex);
    const auto existing = std::find_if(m_rules.begin(), m_rules.end(),
                                       [&](const CleanupRule &held) { return held.id() == rule.id(); });
    if (existing != m_rules.end())
        *existing = rule;
    else
        m_rules.append(rule);
    saveRulesLocked();
}

void RuleEngine::deleteRule(const QUuid &id)
{
    const std::lock_guard lock(m_mutex);
    m_rules.removeIf([&](const CleanupRule &rule) { return rule.id() == id && !rule.isBuiltIn(); });
    saveRulesLocked();
}

void RuleEngine::toggleRule(const QUuid &id, bool isEnabled)
{
    const std::lock_guard lock(m_mutex);
    const auto found =
        std::find_if(m_rules.begin(), m_rules.end(), [&](const CleanupRule &rule) { return rule.id() == id; });
    if (found == m_rules.end())
        return;
    found->setEnabled(isEnabled);
    saveRulesLocked();
}

void RuleEngine::resetToDefaults()
{
    const std::lock_guard lock(m_mutex);
    m_rules = BuiltInRuleTemplates::defaultRules(m_clock);
    saveRulesLocked();
}

bool RuleEngine::matches(const FileItem &file, const RuleTrigger &trigger, const QDateTime &relativeTo)
{
    return meets(file, prepare(trigger, HomeLayout::current()), relativeTo);
}

PlanExecutionSummary RuleEngine::executeRules(const QList<CleanupRule> &rulesToRun, const QList<FileItem> &candidates,
                                              const QStringList &allowedRoots)
{
    const QUuid runId = Identifiers::makeRandom();
    const QDateTime startedAt = m_clock.now();
    const HomeLayout layout = HomeLayout::current();
    qint64 itemsProcessed = 0;
    qint64 bytesReclaimed = 0;
    // What this run trashed or moved: neither it nor anything that was inside it is offered
    // to a later rule (it is no longer where the candidate says).
    QSet<QString> actedOn;
    const auto isGone = [&actedOn](const QString &path) {
        return !actedOn.isEmpty() && (actedOn.contains(path) || isInsideAny(path, actedOn));
    };

    for (const CleanupRule &rule : rulesToRun) {
        const RuleAction &action = rule.action();
        if (!rule.isEnabled() || action.kind() == RuleAction::Kind::reviewOnly)
            continue;
        QString destination;
        if (action.kind() == RuleAction::Kind::moveToFolder) {
            destination = layout.resolve(action.path());
            // A relative destination would depend on the folder the program was started in.
            if (!destination.startsWith(u'/'))
                continue;
        }
        const PreparedTrigger trigger = prepare(rule.trigger(), layout);
        QList<qsizetype> matched;
        for (qsizetype index = 0; index < candidates.size(); ++index) {
            const FileItem &candidate = candidates.at(index);
            if (!isGone(candidate.url()) && meets(candidate, trigger, startedAt))
                matched.append(index);
        }

        // The outermost matched items go first; what lies inside one of them goes with it.
        // Only when such a folder stays behind (its step failed) are the items inside it
        // tried on their own, in the next round.
        while (!matched.isEmpty()) {
            QSet<QString> matchedPaths;
            for (const qsizetype index : std::as_const(matched))
                matchedPaths.insert(candidates.at(index).url());
            QList<qsizetype> round;
            for (const qsizetype index : std::as_const(matched)) {
                if (!isInsideAny(candidates.at(index).url(), matchedPaths))
                    round.append(index);
            }

            if (action.kind() == RuleAction::Kind::moveToTrash) {
                QList<RemovalRun::Item> items;
                for (const qsizetype index : std::as_const(round))
                    items.append({candidates.at(index).url(), candidates.at(index).fileSize()});
                const RemovalRun::Result result =
                    RemovalRun(m_moveToTrash, m_journal(), m_clock).trash(items, allowedRoots, {}, runId);
                for (const RemovalRun::Moved &moved : result.moved) {
                    actedOn.insert(items.at(moved.index).path);
                    ++itemsProcessed;
                    bytesReclaimed += moved.size;
                }
            } else {
                QList<MoveRun::Item> items;
                for (const qsizetype index : std::as_const(round)) {
                    const FileItem &candidate = candidates.at(index);
                    items.append({candidate.url(), destination, PathText::lastComponent(candidate.url()).toString(),
                                  candidate.fileSize()});
                }
                // MoveRun checks the destination against the allowed folders before it makes
                // anything, and leaves an item that already lies in it where it is.
                const MoveRun::Result result = MoveRun(m_journal(), m_clock).move(items, allowedRoots, {}, runId);
                for (const MoveRun::Moved &moved : result.moved) {
                    actedOn.insert(items.at(moved.index).path);
                    ++itemsProcessed;
                }
            }

            const QSet<qsizetype> tried(round.cbegin(), round.cend());
            matched.removeIf(
                [&](qsizetype index) { return tried.contains(index) || isGone(candidates.at(index).url()); });
        }
    }
    return PlanExecutionSummary(runId, itemsProcessed, bytesReclaimed, m_clock.now());
}

void RuleEngine::saveRulesLocked()
{
    QJsonArray array;
    for (const CleanupRule &rule : std::as_const(m_rules))
        array.append(rule.toJson());
    m_preferences.setValue(storageKey, json::toBytes(array));
    m_storedRulesAreUnreadable = false;
}

} // namespace halvane
