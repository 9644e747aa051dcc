/*
 * Guards one language value with a mutex and mirrors each change into the preferences under
 * preferenceKey.
 */
#include "HalvaneCore/Localization/ThreadSafeLanguageStore.h"

#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

ThreadSafeLanguageStore::ThreadSafeLanguageStore(PreferencesStore &preferences)
    : m_preferences(preferences)
{
    // Runs in the constructor before the store is shared, so no lock is taken; an unknown code
    // such as "xx" keeps English.
    if (const std::optional<QString> code = m_preferences.string(QString::fromLatin1(preferenceKey))) {
        if (const std::optional<AppLanguage> stored = AppLanguages::fromRawValue(*code))
            m_currentLanguage = *stored;
    }
}

ThreadSafeLanguageStore &ThreadSafeLanguageStore::shared()
{
    static ThreadSafeLanguageStore store(PreferencesStore::shared());
    return store;
}

AppLanguage ThreadSafeLanguageStore::currentLanguage() const
{
    const std::lock_guard guard(m_lock);
    return m_currentLanguage;
}

void ThreadSafeLanguageStore::setCurrentLanguage(AppLanguage language)
{
    {
        const std::lock_guard guard(m_lock);
        m_currentLanguage = language;
    }
    // The write runs after the guard's scope ends, so readers are not held up by the preferences
    // store.
    m_preferences.setValue(QString::fromLatin1(preferenceKey), AppLanguages::rawValue(language));
}

} // namespace halvane
