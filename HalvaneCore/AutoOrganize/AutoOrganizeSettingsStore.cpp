/*
 * Keeps one in-memory copy of the auto-organize settings, backed by a single JSON data value in
 * the preferences store. The constructor loads it once through loadSettings. get hands out copies
 * under the mutex. update clamps the days, replaces the held copy and writes the whole JSON back
 * under the same lock.
 */
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettingsStore.h"

#include <algorithm>

#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

namespace {

AutoOrganizeSettings loadSettings(const PreferencesStore &defaults)
{
    const std::optional<QByteArray> data = defaults.data(AutoOrganizeSettingsStore::storageKey);
    // With no stored value the built-in settings are used, and nothing is written until the next
    // update.
    if (!data)
        return AutoOrganizeSettings::builtIn();
    try {
        // Taken as stored: the days are brought into range by the next update only.
        return AutoOrganizeSettings::fromJson(json::objectFromBytes(*data));
    } catch (const Error &) {
        return AutoOrganizeSettings::builtIn();
    }
}

} // namespace

AutoOrganizeSettingsStore::AutoOrganizeSettingsStore(PreferencesStore &defaults)
    : m_defaults(defaults)
    , m_settings(loadSettings(defaults))
{
}

AutoOrganizeSettingsStore &AutoOrganizeSettingsStore::shared()
{
    static AutoOrganizeSettingsStore store(PreferencesStore::shared());
    return store;
}

AutoOrganizeSettings AutoOrganizeSettingsStore::get()
{
    const std::lock_guard lock(m_mutex);
    return m_settings;
}

void AutoOrganizeSettingsStore::update(AutoOrganizeSettings settings)
{
    // The days are clamped before the lock is taken. For example, 0 becomes 1 and 45 becomes 30,
    // so what update writes always holds between 1 and 30 days.
    settings.setRecentsDays(std::clamp(settings.recentsDays(), AutoOrganizeSettings::minimumRecentsDays,
                                       AutoOrganizeSettings::maximumRecentsDays));
    const std::lock_guard lock(m_mutex);
    m_settings = std::move(settings);
    // The write happens inside the lock, so the stored bytes of two racing updates end in the same
    // order as the held copies.
    m_defaults.setValue(storageKey, json::toBytes(m_settings.toJson()));
}

} // namespace halvane
