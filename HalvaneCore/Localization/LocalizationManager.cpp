/*
 * Holds the main-thread copy of the interface language, mirrors it into the shared store, and
 * emits the signal on each setLanguage call.
 */
#include "HalvaneCore/Localization/LocalizationManager.h"

#include "HalvaneCore/Localization/LocalizedStrings.h"
#include "HalvaneCore/Localization/ThreadSafeLanguageStore.h"

namespace halvane {

LocalizationManager::LocalizationManager(ThreadSafeLanguageStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_currentLanguage(store.currentLanguage())
{
}

LocalizationManager &LocalizationManager::shared()
{
    // Built on first use around the process-wide store, so shared() and localized() read the same
    // language.
    static LocalizationManager manager(ThreadSafeLanguageStore::shared());
    return manager;
}

void LocalizationManager::setLanguage(AppLanguage language)
{
    m_store.setCurrentLanguage(language);
    m_currentLanguage = language;
    Q_EMIT currentLanguageChanged(language);
}

QString LocalizationManager::string(const QString &key) const
{
    return LocalizedStrings::lookup(key, m_currentLanguage);
}

} // namespace halvane
