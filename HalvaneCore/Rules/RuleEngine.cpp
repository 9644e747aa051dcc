#include "HalvaneCore/Rules/RuleEngine.h"

#include <algorithm>

#include <QJsonArray>

#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/PreferencesStore.h"
#include "HalvaneCore/Rules/BuiltInRuleTemplates.h"

namespace halvane {

RuleEngine::RuleEngine(PreferencesStore &preferences, const Clock &clock)
    : m_preferences(preferences)
    , m_clock(clock)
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

void RuleEngine::saveRulesLocked()
{
    QJsonArray array;
    for (const CleanupRule &rule : std::as_const(m_rules))
        array.append(rule.toJson());
    m_preferences.setValue(storageKey, json::toBytes(array));
    m_storedRulesAreUnreadable = false;
}

} // namespace halvane
