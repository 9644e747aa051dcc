#pragma once

#include <mutex>
#include <optional>

#include <QHash>
#include <QLatin1StringView>
#include <QSet>
#include <QString>

namespace halvane {

class PreferencesStore;

// The category names the user gave organizer groups, by file extension, so that later
// analyses file such items under the user's name; and the top-level folders those names
// make, which the organizer counts as its own. Kept in the preferences store as one
// dictionary of texts (lower-cased extension → category name) under storageKey, rewritten
// whole on every change. Calls are serialized.
//
// The stored map is read once, when the store is made: a value of another shape, or one
// holding anything but texts, counts as none and stays untouched until the next change.
// A category name that could lead out of the organized folder (empty, or with an empty,
// "." or ".." piece) is never learned, and one found in the stored map is not used.
class CategoryPreferencesStore final
{
public:
    static constexpr QLatin1StringView storageKey{"HalvaneLearnedCategoryPreferences"};

    explicit CategoryPreferencesStore(PreferencesStore &defaults);
    CategoryPreferencesStore(const CategoryPreferencesStore &) = delete;
    CategoryPreferencesStore &operator=(const CategoryPreferencesStore &) = delete;

    // Over the user's preferences store; created on first use.
    static CategoryPreferencesStore &shared();

    // Learns the category for the extension (lower-cased; any text is a key), replacing an
    // earlier choice, and saves the whole map at once. False, and nothing learned, for a
    // category that CategoryPath::isSafe refuses.
    bool rememberPreference(const QString &extensionKey, const QString &category);
    std::optional<QString> preferredCategory(const QString &extension);
    // The first piece of every learned category name.
    QSet<QString> learnedCategoryRoots();
    // Forgets everything, also in the preferences store.
    void reset();

private:
    PreferencesStore &m_defaults;
    std::mutex m_mutex;
    QHash<QString, QString> m_preferences;
};

} // namespace halvane
