#pragma once

#include <functional>
#include <mutex>

#include <QDateTime>
#include <QLatin1StringView>
#include <QList>
#include <QStringList>
#include <QUuid>

#include "HalvaneCore/Rules/CleanupRule.h"
#include "HalvaneCore/Rules/RuleRunner.h"
#include "HalvaneCore/Storage/RemovalRun.h"

namespace halvane {

class Clock;
class PreferencesStore;
class UndoJournal;

// The user's list of cleanup rules, kept as JSON under storageKey in the preferences store
// (one data value: the UTF-8 JSON array of rule objects, in list order). The list is read
// once, when the engine is made, and written whole after every change; a window and a
// scheduled run each hold their own copy. Calls are serialized.
//
// Nothing stored gives the built-in templates, made anew (new ids) on every start until the
// first change is saved. A stored value that cannot be read (not data, not JSON, or one
// rule that does not read) also shows the templates, so the rules screen has something to
// offer, and is left untouched until a change overwrites it; but then the rules in memory
// are not the user's, and storedRulesAreUnreadable() says so, so that a scheduled run can
// refuse to run them.
//
// Running rules (executeRules, the RuleRunner a scheduled run and the rules screen's "Run
// Now" use) acts only through the two steps every mover shares: RemovalRun for the Trash and
// MoveRun for folders, so every item is checked against the allowed folders, never replaces
// anything and is journalled, all items of one call under one run. A run works on the
// rules and candidates it is given and takes no lock: the screen can switch rules meanwhile.
class RuleEngine final : public RuleRunner
{
public:
    // The undo journal a run records in, asked for only when a run has something to move,
    // so a run with nothing to do creates no journal.
    using JournalSource = std::function<UndoJournal &()>;

    static constexpr QLatin1StringView storageKey{"HalvaneCleanupRules"};

    struct StoredRules
    {
        QList<CleanupRule> rules;
        // Something is stored under the key, but it is not a readable rule list; rules are
        // then the built-in templates.
        bool isUnreadable = false;
    };

    // Loads the stored list now; writes nothing. The clock dates templates made for an
    // absent or unreadable list and those of a reset, and times runs and journal entries.
    // A run trashes through moveToTrash and records in the journal that journal returns;
    // both default to the shared ones.
    explicit RuleEngine(PreferencesStore &preferences, const Clock &clock,
                        RemovalRun::MoveToTrash moveToTrash = RemovalRun::trashMover(),
                        JournalSource journal = &RuleEngine::sharedJournal);
    RuleEngine(const RuleEngine &) = delete;
    RuleEngine &operator=(const RuleEngine &) = delete;

    // Over the user's preferences store, the system clock, the shared Trash mover and the
    // shared undo journal; created on first use.
    static RuleEngine &shared();

    static StoredRules loadStoredRules(const PreferencesStore &preferences, const Clock &clock);

    // The current list, in stored order.
    QList<CleanupRule> getRules();
    // Whether the list in memory stands in for a stored list that could not be read. It
    // stays true until a change is saved over the unreadable value.
    bool storedRulesAreUnreadable();

    // Replaces the first rule with the same id in its place, else appends; then saves.
    void addOrUpdateRule(const CleanupRule &rule);
    // Removes every rule with that id that is not built in; saves even when none went.
    void deleteRule(const QUuid &id);
    // Sets isEnabled of the first rule with that id and saves; an unknown id changes and
    // saves nothing.
    void toggleRule(const QUuid &id, bool isEnabled);
    // A fresh set of built-in templates replaces the whole list; then saves.
    void resetToDefaults();

    // Whether the item meets every condition of the trigger, ages counted in whole calendar
    // days up to relativeTo. An item labelled manual never matches. The tests, in order:
    // folder (the item is the folder or lies below it; a folder written in the designed
    // layout, "~/Library/Caches", is found through HomeLayout), category, extension (letter
    // case ignored), age, size (inclusive), a part of the name (letter case ignored).
    static bool matches(const FileItem &file, const RuleTrigger &trigger, const QDateTime &relativeTo);

    // Runs the enabled rules in the given order over the candidates in the given order, ages
    // counted to the run's start. Each rule trashes or moves the candidates it matches;
    // review-only rules do nothing. An item is acted on at most once: one that an earlier
    // rule trashed or moved, or that lies inside a folder it trashed or moved, is not offered
    // to later rules. A move into the folder the item already lies in does nothing, and a
    // destination outside allowedRoots moves nothing. A failed item is skipped (the step
    // writes one line for it on standard output). The summary counts the items trashed or
    // moved and adds the sizes of the trashed ones; never throws for a single item.
    PlanExecutionSummary executeRules(const QList<CleanupRule> &rulesToRun, const QList<FileItem> &candidates,
                                      const QStringList &allowedRoots) override;

private:
    static UndoJournal &sharedJournal();
    void saveRulesLocked();

    PreferencesStore &m_preferences;
    const Clock &m_clock;
    RemovalRun::MoveToTrash m_moveToTrash;
    JournalSource m_journal;
    std::mutex m_mutex;
    QList<CleanupRule> m_rules;
    bool m_storedRulesAreUnreadable = false;
};

} // namespace halvane
