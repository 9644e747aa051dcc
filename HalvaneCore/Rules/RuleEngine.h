#pragma once

#include <mutex>

#include <QLatin1StringView>
#include <QList>
#include <QUuid>

#include "HalvaneCore/Rules/CleanupRule.h"

namespace halvane {

class Clock;
class PreferencesStore;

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
// Running rules over candidate files goes through RuleRunner; this engine's run is built on
// the journalled move step.
class RuleEngine final
{
public:
    static constexpr QLatin1StringView storageKey{"HalvaneCleanupRules"};

    struct StoredRules
    {
        QList<CleanupRule> rules;
        // Something is stored under the key, but it is not a readable rule list; rules are
        // then the built-in templates.
        bool isUnreadable = false;
    };

    // Loads the stored list now; writes nothing. The clock dates templates made for an
    // absent or unreadable list, and those of a reset.
    explicit RuleEngine(PreferencesStore &preferences, const Clock &clock);
    RuleEngine(const RuleEngine &) = delete;
    RuleEngine &operator=(const RuleEngine &) = delete;

    // Over the user's preferences store and the system clock; created on first use.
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

private:
    void saveRulesLocked();

    PreferencesStore &m_preferences;
    const Clock &m_clock;
    std::mutex m_mutex;
    QList<CleanupRule> m_rules;
    bool m_storedRulesAreUnreadable = false;
};

} // namespace halvane
