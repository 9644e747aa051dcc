/*
 * Checks the auto-organize settings store, which reads its settings as JSON bytes under one
 * preferences key and writes them back on update. Each test gets a temporary home for the built-in
 * folder paths and an in-memory preferences store that counts writes and keeps the raw value.
 * Reading is all or nothing: data missing a required key or holding a wrong type gives the
 * built-in settings and is left untouched. Day counts are clamped only when written, and a missing
 * last run date is left out of the written JSON.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/AutoOrganize/AutoOrganizeSettingsStore.h"
#include "HalvaneCore/Foundation/Json.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Every test reads and writes the store's own key, so a change to its name carries over here.
const QString key = AutoOrganizeSettingsStore::storageKey;

// Stored settings of another process, with every key present.
constexpr const char *storedJson = R"({"isEnabled": true, "recentsDays": 7, "folderPaths": ["/w/a", "/w/b"],
                                       "useAITopics": false, "lastRunDate": 794000000.25, "lastRunMovedCount": 12})";

// The settings the stored JSON should decode to. The last run date goes through the same json
// helper the store uses, with its fractional second.
AutoOrganizeSettings stored()
{
    return AutoOrganizeSettings(true, 7, {QStringLiteral("/w/a"), QStringLiteral("/w/b")}, false,
                                json::dateFromReferenceSeconds(794000000.25), 12);
}

class AutoOrganizeSettingsStoreTest : public ::testing::Test
{
protected:
    // The built-in folder paths are taken under this home, so it is set up before any store is
    // built.
    testing::TemporaryHome home;
    testing::InMemoryPreferencesStore defaults;
};

TEST_F(AutoOrganizeSettingsStoreTest, NothingStoredGivesTheBuiltInSettings)
{
    AutoOrganizeSettingsStore store(defaults);

    const AutoOrganizeSettings settings = store.get();
    EXPECT_FALSE(settings.isEnabled());
    EXPECT_EQ(settings.recentsDays(), 3);
    EXPECT_EQ(settings.folderPaths(), (QStringList{home.path() + QStringLiteral("/Desktop"),
                                                   home.path() + QStringLiteral("/Downloads")}));
    EXPECT_EQ(settings.folderURLs(), settings.folderPaths());
    EXPECT_TRUE(settings.useAITopics());
    EXPECT_EQ(settings.lastRunDate(), std::nullopt);
    EXPECT_EQ(settings.lastRunMovedCount(), 0);
    // Reading alone never writes, even when it falls back to the built-in settings.
    EXPECT_EQ(defaults.writeCount(), 0);
}

TEST_F(AutoOrganizeSettingsStoreTest, TheBuiltInFoldersAreWhereTheHomeKeepsItsDesktopAndDownloads)
{
    // With an XDG user-dirs file naming other folders, the built-in folders follow it and keep
    // their non-ASCII names.
    home.makeFile(QStringLiteral(".config/user-dirs.dirs"),
                  "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\nXDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n");
    const QString desktop = home.makeFolder(QStringLiteral("Bureau"));
    const QString downloads = home.makeFolder(QStringLiteral("Téléchargements"));

    EXPECT_EQ(AutoOrganizeSettingsStore(defaults).get().folderPaths(), (QStringList{desktop, downloads}));
}

struct StoredCase
{
    const char *label;
    QVariant value;
    std::optional<AutoOrganizeSettings> expected; // absent: the built-in settings
};

TEST_F(AutoOrganizeSettingsStoreTest, AStoredValueIsReadWholeOrNotAtAll)
{
    // Each case edits a copy of the full stored object by removing a key or replacing a value, or
    // else gives raw bytes.
    const QJsonObject object = json::objectFromBytes(storedJson);
    const auto bytes = [](const QJsonObject &changed) { return QVariant(json::toBytes(changed)); };
    const auto without = [&object, &bytes](const char *name) {
        QJsonObject changed = object;
        changed.remove(QString::fromLatin1(name));
        return bytes(changed);
    };
    const auto with = [&object, &bytes](const char *name, const QJsonValue &value) {
        QJsonObject changed = object;
        changed.insert(QString::fromLatin1(name), value);
        return bytes(changed);
    };
    AutoOrganizeSettings undated = stored();
    undated.setLastRunDate(std::nullopt);

    // Only lastRunDate may be missing or null; every other key is required and must have its exact
    // JSON type. Numeric text, a fractional day count or a 1 for a boolean each give the built-in
    // settings. A QString in place of a QByteArray is refused as well.
    const std::vector<StoredCase> cases{
        {"every key", bytes(object), stored()},
        {"unknown key", with("theme", QStringLiteral("dark")), stored()},
        {"no lastRunDate", without("lastRunDate"), undated},
        {"null lastRunDate", with("lastRunDate", QJsonValue::Null), undated},
        {"no lastRunMovedCount", without("lastRunMovedCount"), std::nullopt},
        {"no isEnabled", without("isEnabled"), std::nullopt},
        {"no folderPaths", without("folderPaths"), std::nullopt},
        {"no useAITopics", without("useAITopics"), std::nullopt},
        {"recentsDays as text", with("recentsDays", QStringLiteral("7")), std::nullopt},
        {"recentsDays with a fraction", with("recentsDays", 7.5), std::nullopt},
        {"a folder path that is no text", with("folderPaths", QJsonArray{QStringLiteral("/w/a"), 3}), std::nullopt},
        {"isEnabled as a number", with("isEnabled", 1), std::nullopt},
        {"lastRunDate as text", with("lastRunDate", QStringLiteral("yesterday")), std::nullopt},
        {"not JSON", QVariant(QByteArray("{isEnabled")), std::nullopt},
        {"a JSON array", QVariant(QByteArray("[]")), std::nullopt},
        {"text instead of data", QVariant(QString::fromLatin1(storedJson)), std::nullopt},
    };
    for (const StoredCase &testCase : cases) {
        SCOPED_TRACE(testCase.label);
        defaults.setValue(key, testCase.value);
        AutoOrganizeSettingsStore store(defaults);
        EXPECT_EQ(store.get(), testCase.expected.value_or(AutoOrganizeSettings::builtIn()));
        // Unreadable data is left as it is until the next update.
        EXPECT_EQ(defaults.value(key), testCase.value);
    }
}

TEST_F(AutoOrganizeSettingsStoreTest, DaysAreBroughtIntoRangeOnUpdateOnly)
{
    // A recentsDays of 99 lies outside the range that update keeps; it is written straight into
    // the preferences.
    defaults.setValue(key, json::toBytes(json::objectFromBytes(R"({"isEnabled": false, "recentsDays": 99,
        "folderPaths": [], "useAITopics": true, "lastRunMovedCount": 0})")));
    AutoOrganizeSettingsStore store(defaults);
    // Written by other means: taken as stored.
    EXPECT_EQ(store.get().recentsDays(), 99);

    const struct
    {
        int given;
        int kept;
    } cases[] = {{0, 1}, {-4, 1}, {1, 1}, {30, 30}, {45, 30}, {12, 12}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.given);
        AutoOrganizeSettings settings = store.get();
        settings.setRecentsDays(testCase.given);
        store.update(settings);
        EXPECT_EQ(store.get().recentsDays(), testCase.kept);
        const QJsonObject written = json::objectFromBytes(defaults.data(key).value_or(QByteArray()));
        EXPECT_EQ(written.value(QStringLiteral("recentsDays")), QJsonValue(testCase.kept));
    }
}

TEST_F(AutoOrganizeSettingsStoreTest, WritesLastRunDateOnlyWhenThereIsOneAndReadsBackWhatItWrote)
{
    AutoOrganizeSettingsStore store(defaults);
    // A folder path with a space and an empty path are both written as given.
    AutoOrganizeSettings settings(true, 5, {QStringLiteral("/w/Desk top"), QStringLiteral("")}, false, std::nullopt,
                                  4);
    store.update(settings);
    // With no last run date the written object has no lastRunDate key at all, rather than a null.
    EXPECT_EQ(json::objectFromBytes(defaults.data(key).value_or(QByteArray())),
              json::objectFromBytes(R"({"isEnabled": true, "recentsDays": 5, "folderPaths": ["/w/Desk top", ""],
                                        "useAITopics": false, "lastRunMovedCount": 4})"));

    // The 250 milliseconds come out as the .25 fraction of the written seconds.
    settings.setLastRunDate(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 250), QTimeZone::utc()));
    store.update(settings);
    EXPECT_EQ(json::objectFromBytes(defaults.data(key).value_or(QByteArray())).value(QStringLiteral("lastRunDate")),
              QJsonValue(795173213.25));
    // Another process reads what this one wrote.
    EXPECT_EQ(AutoOrganizeSettingsStore(defaults).get(), settings);
}

} // namespace
} // namespace halvane
