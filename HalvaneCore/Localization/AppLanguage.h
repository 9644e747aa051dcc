#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// The eight interface languages, in menu order. The raw value is the language code.
enum class AppLanguage {
    en,
    fr,
    de,
    ja,
    ko,
    zhHans,
    zhHant,
    es,
};

namespace AppLanguages {

const QList<AppLanguage> &allCases();
QString rawValue(AppLanguage language);
// The language's own name ("Deutsch", "日本語"), whatever the current language is.
QString displayName(AppLanguage language);
// The case whose code matches exactly, letter case included.
std::optional<AppLanguage> fromRawValue(const QString &rawValue);

} // namespace AppLanguages

inline size_t qHash(AppLanguage language, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(language), seed);
}

} // namespace halvane
