#pragma once

#include <mutex>

#include "HalvaneCore/Localization/AppLanguage.h"

namespace halvane {

class PreferencesStore;

// The current interface language behind a lock, so that texts can be looked up from any
// thread. Kept under "HalvaneSelectedLanguage" in the preferences store: read once when
// the store is made, written on every change. Only the localization code reaches it.
class ThreadSafeLanguageStore final
{
public:
    static constexpr const char *preferenceKey = "HalvaneSelectedLanguage";

    // Reads the stored language; an absent or unknown code leaves English. Writes nothing.
    explicit ThreadSafeLanguageStore(PreferencesStore &preferences);
    ThreadSafeLanguageStore(const ThreadSafeLanguageStore &) = delete;
    ThreadSafeLanguageStore &operator=(const ThreadSafeLanguageStore &) = delete;

    static ThreadSafeLanguageStore &shared();

    AppLanguage currentLanguage() const;
    // Stores the language, then persists its code outside the lock; also when unchanged.
    void setCurrentLanguage(AppLanguage language);

private:
    PreferencesStore &m_preferences;
    mutable std::mutex m_lock;
    AppLanguage m_currentLanguage = AppLanguage::en;
};

} // namespace halvane
