/*
 * Keeps the learned extension-to-category map in memory and mirrors it into the preferences store.
 * The constructor loads it once. Every later change rewrites the stored dictionary from the
 * in-memory map under the mutex, so the two agree after each change.
 */
#include "HalvaneCore/Organizer/CategoryPreferencesStore.h"

#include <QVariantMap>

#include "HalvaneCore/Organizer/CategoryPath.h"
#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

CategoryPreferencesStore::CategoryPreferencesStore(PreferencesStore &defaults)
    : m_defaults(defaults)
{
    const std::optional<QVariantMap> stored = m_defaults.dictionary(storageKey);
    if (!stored)
        return;
    QHash<QString, QString> preferences;
    for (auto entry = stored->cbegin(); entry != stored->cend(); ++entry) {
        // A single non-text value abandons the load with nothing kept, so the next remembered
        // preference overwrites the stored map with just that entry.
        if (entry.value().typeId() != QMetaType::QString)
            return;
        // Written by an earlier version that learned any name: such a name stays unused.
        if (CategoryPath::isSafe(entry.value().toString()))
            preferences.insert(entry.key(), entry.value().toString());
    }
    // Unsafe names skipped above are missing here too, so the next rewrite drops them from
    // storage.
    m_preferences = std::move(preferences);
}

CategoryPreferencesStore &CategoryPreferencesStore::shared()
{
    static CategoryPreferencesStore store(PreferencesStore::shared());
    return store;
}

bool CategoryPreferencesStore::rememberPreference(const QString &extensionKey, const QString &category)
{
    if (!CategoryPath::isSafe(category))
        return false;
    const std::lock_guard lock(m_mutex);
    // Keys are lower-cased, so "PDF" and "pdf" share one entry, and a later call replaces it.
    m_preferences.insert(extensionKey.toLower(), category);
    QVariantMap stored;
    for (auto entry = m_preferences.cbegin(); entry != m_preferences.cend(); ++entry)
        stored.insert(entry.key(), entry.value());
    m_defaults.setValue(storageKey, stored);
    return true;
}

std::optional<QString> CategoryPreferencesStore::preferredCategory(const QString &extension)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_preferences.constFind(extension.toLower());
    if (found == m_preferences.cend())
        return std::nullopt;
    return *found;
}

QSet<QString> CategoryPreferencesStore::learnedCategoryRoots()
{
    const std::lock_guard lock(m_mutex);
    QSet<QString> roots;
    // Categories that share a root give one entry: "Documents/PDFs" and "Documents/Scans" both
    // yield "Documents".
    for (const QString &category : std::as_const(m_preferences)) {
        if (std::optional<QString> root = CategoryPath::root(category))
            roots.insert(std::move(*root));
    }
    return roots;
}

void CategoryPreferencesStore::reset()
{
    const std::lock_guard lock(m_mutex);
    m_preferences.clear();
    m_defaults.remove(storageKey);
}

} // namespace halvane
