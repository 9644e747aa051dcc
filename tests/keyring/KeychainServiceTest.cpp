/*
 * These tests exercise KeychainService against the session's Secret Service keyring and
 * cross-check each result with the secret-tool command, which finds items by the same service and
 * account attributes. Each fixture uses a random service name, so items never collide between
 * tests. Items are listed by parsing secret-tool's search output. The last test locks the login
 * collection over D-Bus to make a save fail, then unlocks it with the keyring's password so that
 * the key stored before can be read again.
 */
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QUuid>

#include "HalvaneCore/Agent/KeychainService.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// exitCode stays -1 when the tool never started.
struct ToolResult
{
    int exitCode = -1;
    QByteArray output;
};

// secret-tool from libsecret-tools, against the same private keyring. It prints a found
// item's attributes on standard error, the rest on standard output.
ToolResult secretTool(const QStringList &arguments, const QByteArray &input = {},
                      QProcess::ProcessChannelMode channels = QProcess::SeparateChannels)
{
    QProcess process;
    process.setProcessChannelMode(channels);
    process.start(QStringLiteral("secret-tool"), arguments);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "secret-tool did not start";
        return {};
    }
    // Closing the write channel ends the input, so "store" reads the secret as everything written
    // before it.
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(10000))
        ADD_FAILURE() << "secret-tool did not finish";
    // Only standard output is returned; callers needing the attribute lines merge the channels.
    return {process.exitCode(), process.readAllStandardOutput()};
}

// Each test has a service name of its own, so no two share an item.
class KeychainServiceTest : public ::testing::Test
{
protected:
    // The attribute pairs secret-tool matches an item by.
    QStringList attributes(const QString &account) const
    {
        return {QStringLiteral("service"), m_keychain.serviceName(), QStringLiteral("account"), account};
    }

    // The attribute lines of every item of the account, one list per item.
    QList<QStringList> items(const QString &account) const
    {
        QList<QStringList> found;
        const QString output = QString::fromUtf8(
            secretTool(QStringList{QStringLiteral("search"), QStringLiteral("--all")} + attributes(account), {},
                       QProcess::MergedChannels)
                .output);
        // A line starting with '[' opens a new item and each attribute line joins the latest one;
        // other lines, and attribute lines before the first header, are ignored.
        for (const QString &line : output.split(u'\n')) {
            if (line.startsWith(u'['))
                found.append(QStringList());
            else if (line.startsWith(QLatin1String("attribute.")) && !found.isEmpty())
                found.last().append(line);
        }
        return found;
    }

    const QString m_anthropic = QStringLiteral("anthropic_api_key");
    const QString m_openAI = QStringLiteral("openai_api_key");
    const KeychainService m_keychain{QStringLiteral("halvane.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces)};
};

// The second save must replace the first item, not add another beside it.
TEST_F(KeychainServiceTest, SavingTwiceLeavesOneItemThatSecretToolReads)
{
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("sk-first"), m_anthropic));
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("sk-second"), m_anthropic));

    EXPECT_EQ(m_keychain.getKey(m_anthropic), QStringLiteral("sk-second"));
    const QList<QStringList> found = items(m_anthropic);
    ASSERT_EQ(found.size(), 1);
    // Named by its two attributes and nothing else.
    QStringList lines = found.at(0);
    // Sorted, because the order secret-tool prints attributes in is not relied on.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("attribute.account = ") + m_anthropic,
                                  QStringLiteral("attribute.service = ") + m_keychain.serviceName()}));
    const ToolResult lookup = secretTool(QStringList{QStringLiteral("lookup")} + attributes(m_anthropic));
    EXPECT_EQ(lookup.exitCode, 0);
    // Exactly the secret's bytes, with no trailing newline.
    EXPECT_EQ(lookup.output, "sk-second");
}

TEST_F(KeychainServiceTest, KeysRoundTripExactly)
{
    // An empty key, a key with surrounding blanks and tab, and a non-ASCII key must each come back
    // unchanged; the empty key reads back as a value, not as no key.
    const QString keys[] = {QString(), QStringLiteral("  sk-padded \t"), QStringLiteral("ключ-ключ")};
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(m_keychain.saveKey(key, m_openAI));
        const std::optional<QString> read = m_keychain.getKey(m_openAI);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, key);
        // secret-tool sees the key as its UTF-8 bytes.
        EXPECT_EQ(secretTool(QStringList{QStringLiteral("lookup")} + attributes(m_openAI)).output, key.toUtf8());
        EXPECT_EQ(items(m_openAI).size(), 1);
    }
}

TEST_F(KeychainServiceTest, TheTwoAccountsAreIndependent)
{
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("a-1"), m_anthropic));
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("o-1"), m_openAI));
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("a-2"), m_anthropic));
    EXPECT_EQ(m_keychain.getKey(m_openAI), QStringLiteral("o-1"));

    // Deleting one account's key leaves the other's in place.
    EXPECT_TRUE(m_keychain.deleteKey(m_openAI));
    EXPECT_EQ(m_keychain.getKey(m_openAI), std::nullopt);
    EXPECT_EQ(m_keychain.getKey(m_anthropic), QStringLiteral("a-2"));
    // Another service name is another set of items.
    EXPECT_EQ(KeychainService(m_keychain.serviceName() + u'x').getKey(m_anthropic), std::nullopt);
}

TEST_F(KeychainServiceTest, NothingSavedReadsAsNoKeyAndDeletesCleanly)
{
    EXPECT_EQ(m_keychain.getKey(m_anthropic), std::nullopt);
    // Deleting a key that was never saved still reports success.
    EXPECT_TRUE(m_keychain.deleteKey(m_anthropic));
}

TEST_F(KeychainServiceTest, ReadsItemsOtherToolsStoredAndRefusesBytesThatAreNotText)
{
    // The secret is given on standard input and stored with a label of the tool's choosing, yet
    // getKey finds it by its attributes alone.
    secretTool(QStringList{QStringLiteral("store"), QStringLiteral("--label=by hand")} + attributes(m_anthropic),
               "sk-by-hand");
    EXPECT_EQ(m_keychain.getKey(m_anthropic), QStringLiteral("sk-by-hand"));

    // A stored secret that is not valid UTF-8 reads as no key rather than as garbled text.
    secretTool(QStringList{QStringLiteral("store"), QStringLiteral("--label=by hand")} + attributes(m_openAI),
               "sk-\xff\xfe");
    EXPECT_EQ(m_keychain.getKey(m_openAI), std::nullopt);
}

} // namespace
} // namespace halvane

namespace halvane {
namespace {

// A keyring that refuses the save (its collection locked, and no one to unlock it): the
// save says so, and the key stored before is still there once the keyring opens again.
TEST_F(KeychainServiceTest, ARefusedSaveSaysSoAndKeepsTheEarlierKey)
{
    ASSERT_TRUE(m_keychain.saveKey(QStringLiteral("sk-kept"), m_anthropic));
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.freedesktop.secrets");
    const QString root = QStringLiteral("/org/freedesktop/secrets");
    const QDBusObjectPath login(QStringLiteral("/org/freedesktop/secrets/collection/login"));
    // Service.Lock takes a list of object paths; the call must succeed for the refused save below
    // to mean anything.
    QDBusMessage lock = QDBusMessage::createMethodCall(service, root, QStringLiteral("org.freedesktop.Secret.Service"),
                                                       QStringLiteral("Lock"));
    lock << QVariant::fromValue(QList<QDBusObjectPath>{login});
    ASSERT_EQ(bus.call(lock).type(), QDBusMessage::ReplyMessage);

    // While the collection is locked the save returns false.
    EXPECT_FALSE(m_keychain.saveKey(QStringLiteral("sk-refused"), m_anthropic));

    // Unlocked again with the keyring's password ("test", the wrapper's), as the desktop
    // does at login; the password travels in a plain session of this connection.
    QDBusMessage open = QDBusMessage::createMethodCall(service, root, QStringLiteral("org.freedesktop.Secret.Service"),
                                                       QStringLiteral("OpenSession"));
    // A plain session carries secrets unencrypted, so its input argument is an empty variant; the
    // reply's second argument is the session path.
    open << QStringLiteral("plain") << QVariant::fromValue(QDBusVariant(QString()));
    const QDBusMessage opened = bus.call(open);
    ASSERT_EQ(opened.type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(opened.arguments().size(), 2);
    // A Secret structure in the order session, parameters, value, content type.
    QDBusArgument secret;
    secret.beginStructure();
    secret << opened.arguments().at(1).value<QDBusObjectPath>() << QByteArray() << QByteArray("test")
           << QStringLiteral("text/plain");
    secret.endStructure();
    QDBusMessage unlock = QDBusMessage::createMethodCall(
        service, root, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
        QStringLiteral("UnlockWithMasterPassword"));
    unlock << QVariant::fromValue(login) << QVariant::fromValue(secret);
    const QDBusMessage unlocked = bus.call(unlock);
    ASSERT_EQ(unlocked.type(), QDBusMessage::ReplyMessage) << unlocked.errorMessage().toStdString();

    // The earlier key survives the refused save, still as the only item.
    EXPECT_EQ(m_keychain.getKey(m_anthropic), QStringLiteral("sk-kept"));
    EXPECT_EQ(items(m_anthropic).size(), 1);
}

} // namespace
} // namespace halvane
