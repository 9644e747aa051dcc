/*
 * Tests the store that remembers, for each file extension, the category name a user chose, on top
 * of a preferences backend that is either an in-memory fake or the settings-backed store. Each
 * test wraps a fresh backend and then checks both what the store answers and what it wrote under
 * its storage key. The store reads the saved map when it is constructed and rewrites the whole map
 * on each change. Names that could climb out of the organized folder are refused, both when
 * learning them and when reading them back. A map holding anything but texts is dropped entirely.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QVariantMap>

#include "HalvaneCore/Organizer/CategoryPreferencesStore.h"
#include "HalvaneCore/Platform/SettingsPreferencesStore.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The key under which the store keeps its map; tests read the backend under it directly to see
// exactly what was saved.
const QString key = CategoryPreferencesStore::storageKey;

// Builds the string-to-string map the store is expected to save, so a comparison checks both the
// keys and that every value is text.
QVariantMap texts(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    QVariantMap map;
    for (const auto &[extension, category] : entries)
        map.insert(QString::fromUtf8(extension), QString::fromUtf8(category));
    return map;
}

// Extensions are stored lower-cased and looked up without regard to case, and a later name
// replaces an earlier one. Roots are the first piece of each current name, so "Projects/Invoices"
// gives "Projects".
TEST(CategoryPreferencesStoreTest, TheLastNameForAnExtensionWinsAndGivesTheRoots)
{
    testing::InMemoryPreferencesStore defaults;
    CategoryPreferencesStore store(defaults);

    EXPECT_TRUE(store.rememberPreference(QStringLiteral("PDF"), QStringLiteral("Projects/Invoices")));
    EXPECT_TRUE(store.rememberPreference(QStringLiteral("jpg"), QStringLiteral("Projects/Photos")));
    // An empty extension is a key like any other, standing for files without one.
    EXPECT_TRUE(store.rememberPreference(QStringLiteral(""), QStringLiteral("Loose Ends")));

    EXPECT_EQ(store.preferredCategory(QStringLiteral("pdf")), QStringLiteral("Projects/Invoices"));
    EXPECT_EQ(store.preferredCategory(QStringLiteral("Pdf")), QStringLiteral("Projects/Invoices"));
    EXPECT_EQ(store.preferredCategory(QString()), QStringLiteral("Loose Ends"));
    EXPECT_EQ(store.preferredCategory(QStringLiteral("png")), std::nullopt);
    // Roots form a set, so the two names under "Projects" give the one root "Projects".
    EXPECT_EQ(store.learnedCategoryRoots(), (QSet<QString>{QStringLiteral("Projects"), QStringLiteral("Loose Ends")}));

    // The return values go unchecked here; these calls exist to replace the earlier names.
    store.rememberPreference(QStringLiteral("pdf"), QStringLiteral("Taxes"));
    store.rememberPreference(QStringLiteral("jpg"), QStringLiteral("Album"));

    EXPECT_EQ(store.preferredCategory(QStringLiteral("pdf")), QStringLiteral("Taxes"));
    // "Projects" drops out because roots come only from the names held now, not from anything
    // learned before.
    EXPECT_EQ(store.learnedCategoryRoots(),
              (QSet<QString>{QStringLiteral("Taxes"), QStringLiteral("Album"), QStringLiteral("Loose Ends")}));
    // Each change writes the whole map at once.
    EXPECT_EQ(defaults.dictionary(key), texts({{"pdf", "Taxes"}, {"jpg", "Album"}, {"", "Loose Ends"}}));
}

// One candidate category name and whether the store should accept it.
struct CategoryNameCase
{
    const char *category;
    bool learned;
};

// Refused: empty names, absolute names, empty pieces (from a double or trailing "/"), and any
// piece that is exactly "." or "..". Dots inside a piece are allowed, and " .. " passes, so pieces
// are not trimmed before the check.
TEST(CategoryPreferencesStoreTest, ANameThatCouldLeadOutOfTheOrganizedFolderIsNeverLearned)
{
    const std::vector<CategoryNameCase> cases{
        {"", false},
        {"///", false},
        {"/etc", false},
        {"../Elsewhere", false},
        {"Invoices/../../Elsewhere", false},
        {"Invoices//2024", false},
        {"Invoices/", false},
        {".", false},
        {"Invoices/.", false},
        {"Invoices/2024", true},
        {"..Hidden Dots", true},
        {"Notes..2024", true},
        {" .. ", true}, // a name of a blank, two dots and a blank is an ordinary folder name
    };
    for (const CategoryNameCase &testCase : cases) {
        SCOPED_TRACE(testCase.category);
        // A fresh backend for each case keeps the write count from carrying over between cases.
        testing::InMemoryPreferencesStore defaults;
        CategoryPreferencesStore store(defaults);
        const QString category = QString::fromUtf8(testCase.category);

        EXPECT_EQ(store.rememberPreference(QStringLiteral("pdf"), category), testCase.learned);

        EXPECT_EQ(store.preferredCategory(QStringLiteral("pdf")),
                  testCase.learned ? std::optional(category) : std::nullopt);
        // A refused name leaves the backend untouched; an accepted one costs exactly one write.
        EXPECT_EQ(defaults.writeCount(), testCase.learned ? 1 : 0);
    }
}

// One non-text value spoils the whole stored map: even the valid "pdf" entry is ignored.
TEST(CategoryPreferencesStoreTest, AStoredMapIsReadOnceAndAnythingButTextsSpoilsIt)
{
    testing::InMemoryPreferencesStore defaults;
    QVariantMap spoiled = texts({{"pdf", "Invoices"}});
    spoiled.insert(QStringLiteral("jpg"), 42);
    // Seeded before the store exists, because the store reads the map only when it is constructed.
    defaults.setValue(key, spoiled);

    CategoryPreferencesStore store(defaults);

    EXPECT_EQ(store.preferredCategory(QStringLiteral("pdf")), std::nullopt);
    // Reading a spoiled map does not rewrite it.
    EXPECT_EQ(defaults.value(key).toMap(), spoiled); // left as it was until the next change
    store.rememberPreference(QStringLiteral("txt"), QStringLiteral("Notes"));
    // The next change saves only what the store holds in memory, so the spoiled "pdf" entry is
    // lost from the saved map.
    EXPECT_EQ(defaults.dictionary(key), texts({{"txt", "Notes"}}));

    // A value that is not a dictionary counts as none.
    defaults.setValue(key, QStringLiteral("pdf=Invoices"));
    // A temporary store over a plain string: the value is treated as no map, so there are no
    // roots.
    EXPECT_TRUE(CategoryPreferencesStore(defaults).learnedCategoryRoots().isEmpty());
}

// Unlike a non-text value, a stored name that could lead out is skipped on its own; the other
// entries stay usable and are the only source of roots.
TEST(CategoryPreferencesStoreTest, AStoredNameThatCouldLeadOutIsNotUsed)
{
    testing::InMemoryPreferencesStore defaults;
    defaults.setValue(key, texts({{"pdf", "../../.ssh"}, {"txt", "Notes"}, {"jpg", "///"}}));

    CategoryPreferencesStore store(defaults);

    EXPECT_EQ(store.preferredCategory(QStringLiteral("pdf")), std::nullopt);
    EXPECT_EQ(store.preferredCategory(QStringLiteral("jpg")), std::nullopt);
    EXPECT_EQ(store.preferredCategory(QStringLiteral("txt")), QStringLiteral("Notes"));
    EXPECT_EQ(store.learnedCategoryRoots(), QSet<QString>{QStringLiteral("Notes")});
}

TEST(CategoryPreferencesStoreTest, LearnedNamesAndTheirResetOutliveTheProcess)
{
    // Held for the whole test, so both settings stores below work over the same preferences.
    testing::TemporaryHome home;
    SettingsPreferencesStore defaults;
    // The temporary store is gone at the end of this statement, so the write must already be saved
    // for the next launch to see it.
    CategoryPreferencesStore(defaults).rememberPreference(QStringLiteral("PDF"), QStringLiteral("Projects/Invoices"));

    // The store of the next launch, over the same preferences file.
    SettingsPreferencesStore nextLaunch;
    CategoryPreferencesStore restarted(nextLaunch);
    EXPECT_EQ(restarted.preferredCategory(QStringLiteral("pdf")), QStringLiteral("Projects/Invoices"));
    // The upper-case "PDF" was saved under "pdf".
    EXPECT_EQ(nextLaunch.dictionary(key), texts({{"pdf", "Projects/Invoices"}}));

    // Reset removes the key altogether rather than saving an empty map.
    restarted.reset();

    EXPECT_EQ(restarted.preferredCategory(QStringLiteral("pdf")), std::nullopt);
    EXPECT_FALSE(nextLaunch.contains(key));
    // A third store over the same backend confirms that the removal was saved too.
    EXPECT_EQ(CategoryPreferencesStore(nextLaunch).preferredCategory(QStringLiteral("pdf")), std::nullopt);
}

} // namespace
} // namespace halvane
