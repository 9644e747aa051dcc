/*
 * Checks SettingsPreferencesStore against a real file in a temporary home. Values of each
 * supported type written by one store object are read back through the typed getters of a second
 * object. An existing store must also see values that a separate QSettings wrote to the same file.
 * The typed getters give std::nullopt both for a missing key and for a value of another type.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "HalvaneCore/Platform/SettingsPreferencesStore.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

TEST(PreferencesStoreTest, KeepsTypedValuesInTheUsersConfigFolder)
{
    testing::TemporaryHome home;
    SettingsPreferencesStore store;
    // Keys that hold slashes and spaces, and byte values built with explicit lengths, check that
    // the map comes back from the file unchanged. The length argument makes QByteArray take every
    // listed byte instead of stopping at a terminator.
    const QVariantMap bookmarks{{QStringLiteral("/home/a/Downloads"), QByteArray("\x00\x01token", 7)},
                                {QStringLiteral("/home/a/My Files"), QByteArray("other")}};

    store.setValue(QStringLiteral("flag"), true);
    store.setValue(QStringLiteral("text"), QStringLiteral("zh-Hant"));
    store.setValue(QStringLiteral("blob"), QByteArray("\xff\x00json", 6));
    store.setValue(QStringLiteral("map"), bookmarks);

    // The file is expected under the home's .config folder, in a folder and file named after the
    // application.
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral(".config/Halvane/Halvane.conf"))));
    // A second store object reads the values back, so each check goes through what was stored and
    // not through the writer object.
    const SettingsPreferencesStore reader;
    EXPECT_EQ(reader.boolean(QStringLiteral("flag")), true);
    EXPECT_EQ(reader.string(QStringLiteral("text")), QStringLiteral("zh-Hant"));
    EXPECT_EQ(reader.data(QStringLiteral("blob")), QByteArray("\xff\x00json", 6));
    EXPECT_EQ(reader.dictionary(QStringLiteral("map")), bookmarks);
    // A value of another type reads as absent through the typed getters.
    EXPECT_EQ(reader.dictionary(QStringLiteral("text")), std::nullopt);
    EXPECT_EQ(reader.boolean(QStringLiteral("missing")), std::nullopt);

    // The key is removed through store but checked through reader, so reader must see later
    // changes to the file and not a copy taken when it was built.
    store.remove(QStringLiteral("flag"));
    EXPECT_FALSE(reader.contains(QStringLiteral("flag")));
}

TEST(PreferencesStoreTest, SeesWhatAnotherWriterPutInTheFile)
{
    testing::TemporaryHome home;
    SettingsPreferencesStore store;
    store.setValue(QStringLiteral("HalvaneSelectedLanguage"), QStringLiteral("fr"));

    {
        // Another process writes the same file.
        QSettings other(SettingsPreferencesStore::filePath(), QSettings::IniFormat);
        other.setValue(QStringLiteral("HalvaneSelectedLanguage"), QStringLiteral("ko"));
        other.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    }

    // The store wrote fr itself before the outside write. Reading ko shows it returns the file's
    // current value and not its own earlier write.
    EXPECT_EQ(store.string(QStringLiteral("HalvaneSelectedLanguage")), QStringLiteral("ko"));
    EXPECT_EQ(store.boolean(QStringLiteral("hasCompletedOnboarding")), true);
}

} // namespace
} // namespace halvane
