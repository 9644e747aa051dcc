#pragma once

#include <mutex>

#include <QLatin1StringView>

#include "HalvaneCore/AutoOrganize/AutoOrganizeSettings.h"

namespace halvane {

class PreferencesStore;

// The one current copy of the auto-organize settings, kept as JSON (one data value) under
// storageKey in the preferences store. Read once, when the store is made: absent or
// unreadable data gives the built-in settings and stays as it is until the next update.
// The window and a scheduled run each hold their own copy. Calls are serialized.
class AutoOrganizeSettingsStore final
{
public:
    static constexpr QLatin1StringView storageKey{"HalvaneAutoOrganizeSettings"};

    explicit AutoOrganizeSettingsStore(PreferencesStore &defaults);
    AutoOrganizeSettingsStore(const AutoOrganizeSettingsStore &) = delete;
    AutoOrganizeSettingsStore &operator=(const AutoOrganizeSettingsStore &) = delete;

    // Over the user's preferences store; created on first use.
    static AutoOrganizeSettingsStore &shared();

    // A copy of the held settings; the preference is not read again.
    AutoOrganizeSettings get();
    // Brings recentsDays into the allowed days, holds the result and writes it.
    void update(AutoOrganizeSettings settings);

private:
    PreferencesStore &m_defaults;
    std::mutex m_mutex;
    AutoOrganizeSettings m_settings;
};

} // namespace halvane
