/*
 * Covers language selection. ThreadSafeLanguageStore reads the saved language from preferences and
 * persists each change, and LocalizationManager writes through the store before emitting
 * currentLanguageChanged. Lookups fall back from the chosen language to English and then to the
 * key itself. The last two tests use the shared manager and shared preferences to check that a
 * change is seen on another thread and by a new store, and that concurrent lookups during rapid
 * changes only return valid translations.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QSet>

#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/Localized.h"
#include "HalvaneCore/Localization/LocalizedStrings.h"
#include "HalvaneCore/Localization/ThreadSafeLanguageStore.h"
#include "HalvaneCore/Platform/PreferencesStore.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The preference key the store reads and writes, so tests can inspect the stored text directly.
const QString languageKey = QString::fromLatin1(ThreadSafeLanguageStore::preferenceKey);

struct StoredLanguageCase
{
    std::optional<QString> stored;
    AppLanguage expected;
};

TEST(ThreadSafeLanguageStoreTest, StartsInTheStoredLanguageOrEnglishAndWritesNothing)
{
    // Stored codes must match exactly. Wrong case, a Chinese code without its script, an
    // unsupported code, an empty string and an absent value all start the store in English.
    const std::vector<StoredLanguageCase> cases{
        {std::nullopt, AppLanguage::en},
        {QStringLiteral("fr"), AppLanguage::fr},
        {QStringLiteral("zh-Hans"), AppLanguage::zhHans},
        {QStringLiteral("zh-Hant"), AppLanguage::zhHant},
        {QStringLiteral("FR"), AppLanguage::en},      // codes match case included
        {QStringLiteral("zh"), AppLanguage::en},      // Chinese needs its script
        {QStringLiteral("zh-hans"), AppLanguage::en},
        {QStringLiteral("pt"), AppLanguage::en},      // not one of the eight
        {QString(), AppLanguage::en},
    };
    for (const StoredLanguageCase &testCase : cases) {
        SCOPED_TRACE(testCase.stored.value_or(QStringLiteral("(absent)")).toStdString());
        testing::InMemoryPreferencesStore preferences;
        if (testCase.stored)
            preferences.setValue(languageKey, *testCase.stored);
        // Construction must only read: the write count and the stored text are compared
        // afterwards, so an unrecognized code is not overwritten with "en".
        const int writesBefore = preferences.writeCount();

        const ThreadSafeLanguageStore store(preferences);

        EXPECT_EQ(store.currentLanguage(), testCase.expected);
        EXPECT_EQ(preferences.writeCount(), writesBefore);
        EXPECT_EQ(preferences.string(languageKey), testCase.stored);
    }
}

TEST(ThreadSafeLanguageStoreTest, EveryWriteIsPersistedAlsoWhenUnchanged)
{
    testing::InMemoryPreferencesStore preferences;
    ThreadSafeLanguageStore store(preferences);

    // Setting English on a fresh store still counts as one write, so a write is not skipped when
    // the value matches the current language.
    store.setCurrentLanguage(AppLanguage::en);
    EXPECT_EQ(preferences.writeCount(), 1);
    EXPECT_EQ(preferences.string(languageKey), QStringLiteral("en"));

    store.setCurrentLanguage(AppLanguage::zhHant);
    EXPECT_EQ(preferences.string(languageKey), QStringLiteral("zh-Hant"));
    EXPECT_EQ(store.currentLanguage(), AppLanguage::zhHant);
}

TEST(LocalizationManagerTest, SetLanguageStoresFirstThenTellsObserversEveryTime)
{
    testing::InMemoryPreferencesStore preferences;
    ThreadSafeLanguageStore store(preferences);
    LocalizationManager manager(store);
    // Each notification records the published language together with what the store holds at that
    // moment. The receiver lives on this thread, so the handler runs inside setLanguage and shows
    // whether the store was updated first.
    std::vector<std::pair<AppLanguage, AppLanguage>> seen; // (published, store) at notification
    QObject receiver;
    QObject::connect(&manager, &LocalizationManager::currentLanguageChanged, &receiver,
                     [&](AppLanguage published) { seen.emplace_back(published, store.currentLanguage()); });

    // Setting the same language twice must notify twice, so observers are not filtered by a
    // changed-value check.
    manager.setLanguage(AppLanguage::de);
    manager.setLanguage(AppLanguage::de);

    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(AppLanguage::de, AppLanguage::de));
    EXPECT_EQ(seen[1], std::make_pair(AppLanguage::de, AppLanguage::de));
    EXPECT_EQ(manager.currentLanguage(), AppLanguage::de);
    EXPECT_EQ(preferences.string(languageKey), QStringLiteral("de"));
}

struct FallbackCase
{
    AppLanguage language;
    const char *key;
    const char *expected;
};

TEST(LocalizationManagerTest, LooksUpInTheLanguageThenEnglishThenTheKey)
{
    // "nav.agent" has no German or French entry and falls back to English. A key found in no
    // table, and a key that differs only in case, both come back as the key text.
    const std::vector<FallbackCase> cases{
        {AppLanguage::de, "nav.settings", "Einstellungen"},
        {AppLanguage::de, "nav.agent", "AI Agent"},       // missing in German
        {AppLanguage::fr, "nav.agent", "AI Agent"},
        {AppLanguage::ko, "nav.privacy", "Privacy"},
        {AppLanguage::en, "nav.agent", "AI Agent"},
        {AppLanguage::ja, "no.such.key", "no.such.key"},  // in no table
        {AppLanguage::en, "Nav.Overview", "Nav.Overview"}, // keys match case included
    };
    for (const FallbackCase &testCase : cases) {
        SCOPED_TRACE(testCase.key);
        testing::InMemoryPreferencesStore preferences;
        ThreadSafeLanguageStore store(preferences);
        LocalizationManager manager(store);
        manager.setLanguage(testCase.language);
        EXPECT_EQ(manager.string(QString::fromLatin1(testCase.key)).toStdString(), testCase.expected);
    }
}

TEST(LocalizedTest, FollowsTheSharedManagerAndPersistsAcrossRuns)
{
    testing::TemporaryHome home;
    // The shared manager starts in English here, before the language is changed.
    EXPECT_EQ(localized("nav.overview"), QStringLiteral("Overview"));

    LocalizationManager::shared().setLanguage(AppLanguage::ja);

    QString fromBackground;
    // Reads through localized on another thread after the change, so the new language must be
    // visible beyond the thread that set it.
    std::thread([&] { fromBackground = localized("nav.overview"); }).join();
    EXPECT_EQ(fromBackground, QString::fromUtf8("概要"));
    EXPECT_EQ(PreferencesStore::shared().string(languageKey), QStringLiteral("ja"));
    // The next run starts in the language chosen in this one.
    EXPECT_EQ(ThreadSafeLanguageStore(PreferencesStore::shared()).currentLanguage(), AppLanguage::ja);
}

TEST(LocalizedTest, IsSafeUnderConcurrentUseWhileTheLanguageChanges)
{
    testing::TemporaryHome home;
    const QString key = QStringLiteral("action.scan");
    // Holds the key's text in every language, so any result outside this set means a lookup
    // returned something no language provides.
    QSet<QString> valid;
    for (AppLanguage language : AppLanguages::allCases())
        valid.insert(LocalizedStrings::lookup(key, language));

    std::atomic<bool> stop = false;
    std::atomic<int> invalid = 0;
    std::atomic<long> lookups = 0;
    std::vector<std::thread> readers;
    // Sixteen readers loop until stop is set, counting lookups and any result outside the valid
    // set, while the main thread switches languages.
    for (int index = 0; index < 16; ++index) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                if (!valid.contains(localized(key)))
                    ++invalid;
                ++lookups;
            }
        });
    }
    // 200 rounds cycle through all eight languages by index round % 8. The last round, 199, sets
    // index 7, which the final check expects.
    for (int round = 0; round < 200; ++round)
        LocalizationManager::shared().setLanguage(AppLanguages::allCases().at(round % 8));
    stop = true;
    for (std::thread &reader : readers)
        reader.join();

    EXPECT_EQ(invalid.load(), 0);
    // At least one lookup must have run, so zero invalid results is not vacuous.
    EXPECT_GT(lookups.load(), 0);
    EXPECT_EQ(localized(key), LocalizedStrings::lookup(key, AppLanguages::allCases().at(199 % 8)));
}

} // namespace
} // namespace halvane
