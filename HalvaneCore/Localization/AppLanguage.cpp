/*
 * Maps each language to its code and its own name through one table, whose row order is also the
 * order of allCases().
 */
#include "HalvaneCore/Localization/AppLanguage.h"

#include <array>

namespace halvane::AppLanguages {

namespace {

struct Traits
{
    AppLanguage language;
    const char *rawValue;
    const char *displayName; // UTF-8
};

// Rows must follow the enum's declaration order, because traits() indexes this table by the enum's
// integer value.
constexpr std::array<Traits, 8> traitsTable{{
    {AppLanguage::en, "en", "English"},
    {AppLanguage::fr, "fr", "Français"},
    {AppLanguage::de, "de", "Deutsch"},
    {AppLanguage::ja, "ja", "日本語"},
    {AppLanguage::ko, "ko", "한국어"},
    {AppLanguage::zhHans, "zh-Hans", "简体中文"},
    {AppLanguage::zhHant, "zh-Hant", "繁體中文"},
    {AppLanguage::es, "es", "Español"},
}};

const Traits &traits(AppLanguage language)
{
    return traitsTable[static_cast<std::size_t>(language)];
}

} // namespace

const QList<AppLanguage> &allCases()
{
    // Built from the table rows on the first call; the function-local static keeps this correct
    // when threads race on that first call.
    static const QList<AppLanguage> cases = [] {
        QList<AppLanguage> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.language);
        return list;
    }();
    return cases;
}

QString rawValue(AppLanguage language)
{
    return QString::fromLatin1(traits(language).rawValue);
}

QString displayName(AppLanguage language)
{
    return QString::fromUtf8(traits(language).displayName);
}

std::optional<AppLanguage> fromRawValue(const QString &text)
{
    for (const Traits &entry : traitsTable) {
        // Linear scan over eight rows with an exact match, so "EN" or "zh-hans" yields absent.
        if (text == QLatin1String(entry.rawValue))
            return entry.language;
    }
    return std::nullopt;
}

} // namespace halvane::AppLanguages
