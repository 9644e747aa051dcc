/*
 * Reads the shared store's language under its lock on every call, so texts follow setLanguage at
 * once.
 */
#include "HalvaneCore/Localization/Localized.h"

#include "HalvaneCore/Localization/LocalizedStrings.h"
#include "HalvaneCore/Localization/ThreadSafeLanguageStore.h"

namespace halvane {

QString localized(const QString &key)
{
    return LocalizedStrings::lookup(key, ThreadSafeLanguageStore::shared().currentLanguage());
}

} // namespace halvane
