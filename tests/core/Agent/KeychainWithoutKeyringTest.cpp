#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "HalvaneCore/Agent/KeychainService.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// No keyring to be had (a session bus address where no bus listens): nothing is read, and
// a save fails instead of keeping the key anywhere else.
TEST(KeychainWithoutKeyringTest, FindsNothingAndSavesNothing)
{
    testing::TemporaryHome home;
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(home.filePath(QStringLiteral("no-bus"))));

    const KeychainService keychain(QStringLiteral("halvane.test.no-keyring"));
    EXPECT_FALSE(keychain.saveKey(QStringLiteral("sk-1"), QStringLiteral("anthropic_api_key")));
    EXPECT_EQ(keychain.getKey(QStringLiteral("anthropic_api_key")), std::nullopt);
    EXPECT_FALSE(keychain.deleteKey(QStringLiteral("anthropic_api_key")));
    // Nothing was written into the home in place of the keyring.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral(".config")});
    EXPECT_EQ(QDir(home.filePath(QStringLiteral(".config"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());

    if (saved.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", saved);
}

} // namespace
} // namespace halvane
