/*
 * Keeps every language's table in one hash that is built lazily and never changed, and answers
 * lookups from it with an English fallback.
 */
#include "HalvaneCore/Localization/LocalizedStrings.h"

#include "HalvaneCore/Localization/TranslationTables.h"

namespace halvane {

const QHash<AppLanguage, LocalizedStrings::Table> &LocalizedStrings::translations()
{
    static const QHash<AppLanguage, Table> tables = [] {
        QHash<AppLanguage, Table> all;
        for (AppLanguage language : AppLanguages::allCases())
            all.insert(language, TranslationTables::table(language));
        return all;
    }();
    return tables;
}

QString LocalizedStrings::lookup(const QString &key, AppLanguage language)
{
    const QHash<AppLanguage, Table> &tables = translations();
    // The const operator[] yields an empty table for a language with no entry, so the lookup falls
    // through instead of failing.
    if (const auto text = tables[language].constFind(key); text != tables[language].constEnd())
        return *text;
    if (const auto text = tables[AppLanguage::en].constFind(key); text != tables[AppLanguage::en].constEnd())
        return *text;
    return key;
}

} // namespace halvane
