/*
 * Checks PropertyList's readers on files made in a temporary home. The same dictionary is written
 * once as XML text and once as a binary plist built with libplist, and both must read back to
 * equal QVariantMaps. A missing path, a folder, a truncated or foreign input, or a plist whose
 * root is not a dictionary reads as std::nullopt. readStringsFile is checked on text .strings
 * tables in UTF-16 with a byte order mark and in UTF-8, on a compiled table, and on a table broken
 * partway through.
 */
#include <cstdlib>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <QStringEncoder>
#include <QVariantList>

#include "HalvaneCore/Platform/PropertyList.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// The integer here is negative, so both readers must keep its sign. The date entry is expected to
// be left out of the map that is read.
const QByteArray xmlInfo = QByteArrayLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>CFBundleName</key><string>Café Tools</string>
    <key>CFBundleIdentifier</key><string>com.example.tools</string>
    <key>LSRequiresNativeExecution</key><true/>
    <key>NSBuildNumber</key><integer>-42</integer>
    <key>CFBundleDocumentTypes</key>
    <array><dict><key>CFBundleTypeName</key><string>Text</string></dict></array>
    <key>NSCreated</key><date>2024-03-01T10:00:00Z</date>
</dict>
</plist>
)");

// Builds the same keys as xmlInfo apart from the date through libplist, and returns them
// serialised in binary form.
QByteArray binaryInfo()
{
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, "CFBundleName", plist_new_string("Café Tools"));
    plist_dict_set_item(root, "CFBundleIdentifier", plist_new_string("com.example.tools"));
    plist_dict_set_item(root, "LSRequiresNativeExecution", plist_new_bool(1));
    // plist_new_uint takes an unsigned value, so the cast stores the two's-complement bits of -42.
    // The reader is expected to give them back as qint64 -42.
    plist_dict_set_item(root, "NSBuildNumber", plist_new_uint(static_cast<uint64_t>(-42)));
    plist_t types = plist_new_array();
    plist_t type = plist_new_dict();
    plist_dict_set_item(type, "CFBundleTypeName", plist_new_string("Text"));
    plist_array_append_item(types, type);
    plist_dict_set_item(root, "CFBundleDocumentTypes", types);
    char *bytes = nullptr;
    uint32_t length = 0;
    // plist_to_bin allocates the output buffer. Its bytes are copied into the QByteArray before
    // both the buffer and the tree are freed.
    plist_to_bin(root, &bytes, &length);
    QByteArray data(bytes, static_cast<qsizetype>(length));
    plist_to_bin_free(bytes);
    plist_free(root);
    return data;
}

TEST(PropertyListTest, ReadsXmlAndBinaryInfoAlike)
{
    testing::TemporaryHome home;
    const QByteArray binary = binaryInfo();
    // The magic header check makes sure the loop below really exercises the binary reader and not
    // a text one.
    ASSERT_TRUE(binary.startsWith("bplist00"));
    for (const auto &[label, content] : {std::pair{"xml", xmlInfo}, std::pair{"binary", binary}}) {
        SCOPED_TRACE(label);
        const std::optional<QVariantMap> info =
            PropertyList::readFile(home.makeFile(QStringLiteral("Info-%1.plist").arg(QLatin1String(label)), content));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(PropertyList::text(*info, QStringLiteral("CFBundleName")), QStringLiteral("Café Tools"));
        EXPECT_EQ(PropertyList::text(*info, QStringLiteral("CFBundleIdentifier")), QStringLiteral("com.example.tools"));
        EXPECT_EQ(info->value(QStringLiteral("LSRequiresNativeExecution")), QVariant(true));
        // Both forms must give a signed qint64 of -42, whatever width or sign the file stored.
        EXPECT_EQ(info->value(QStringLiteral("NSBuildNumber")), QVariant(qint64(-42)));
        const QVariantList types = info->value(QStringLiteral("CFBundleDocumentTypes")).toList();
        ASSERT_EQ(types.size(), 1);
        EXPECT_EQ(types.first().toMap().value(QStringLiteral("CFBundleTypeName")).toString(), QStringLiteral("Text"));
        // Only text counts as text.
        EXPECT_EQ(PropertyList::text(*info, QStringLiteral("NSBuildNumber")), std::nullopt);
        EXPECT_EQ(PropertyList::text(*info, QStringLiteral("Missing")), std::nullopt);
        // Neither form may carry the date key: the binary one never had it, and the XML one must
        // drop it.
        EXPECT_FALSE(info->contains(QStringLiteral("NSCreated")));
    }
}

TEST(PropertyListTest, AnythingButADictionaryIsAbsent)
{
    testing::TemporaryHome home;
    // A path that does not exist and a folder that has a plist name both give std::nullopt, not an
    // error.
    EXPECT_EQ(PropertyList::readFile(home.filePath(QStringLiteral("nothing.plist"))), std::nullopt);
    EXPECT_EQ(PropertyList::readFile(home.makeFolder(QStringLiteral("Folder.plist"))), std::nullopt);
    EXPECT_EQ(PropertyList::fromData({}), std::nullopt);
    EXPECT_EQ(PropertyList::fromData(QByteArrayLiteral("not a property list")), std::nullopt);
    // Half of the XML, and the first 20 bytes of the binary form, cut each format short. Both must
    // fail as a whole and give no partial map.
    EXPECT_EQ(PropertyList::fromData(xmlInfo.left(xmlInfo.size() / 2)), std::nullopt);
    EXPECT_EQ(PropertyList::fromData(binaryInfo().left(20)), std::nullopt);
    // A valid plist whose root is an array is still absent, because the result must be a
    // dictionary.
    EXPECT_EQ(PropertyList::fromData(QByteArrayLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\">"
                                                       "<array><string>a</string></array></plist>")),
              std::nullopt);
    // An empty dict is a present but empty map, which is not the same as std::nullopt.
    const std::optional<QVariantMap> empty = PropertyList::fromData(
        QByteArrayLiteral("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->isEmpty());
}

TEST(PropertyListTest, ReadsStringsTablesInTextAndPropertyListForm)
{
    testing::TemporaryHome home;
    // The table mixes a block comment, a line comment, quoted and unquoted keys, escaped quotes, a
    // \U escape, and a key with no value. The key with no value is expected to map to itself,
    // which gives three entries.
    const QString text = QStringLiteral("/* Localized versions of Info.plist keys */\n"
                                        "\"CFBundleDisplayName\" = \"Bildbearbeitung \\\"Pro\\\"\";\n"
                                        "// a line comment\n"
                                        "CFBundleName = \"Bild\\U00e4\";\n"
                                        "\"NSHumanReadableCopyright\";\n");
    // Writing a byte order mark lets the reader tell UTF-16 from UTF-8. The same text in both
    // encodings must give the same map.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16Bytes = utf16.encode(text);
    for (const auto &[label, content] : {std::pair{"utf-16", utf16Bytes}, std::pair{"utf-8", text.toUtf8()}}) {
        SCOPED_TRACE(label);
        const std::optional<QVariantMap> strings = PropertyList::readStringsFile(
            home.makeFile(QStringLiteral("%1/InfoPlist.strings").arg(QLatin1String(label)), content));
        ASSERT_TRUE(strings.has_value());
        EXPECT_EQ(strings->value(QStringLiteral("CFBundleDisplayName")).toString(),
                  QStringLiteral("Bildbearbeitung \"Pro\""));
        EXPECT_EQ(strings->value(QStringLiteral("CFBundleName")).toString(), QStringLiteral("Bildä"));
        EXPECT_EQ(strings->value(QStringLiteral("NSHumanReadableCopyright")).toString(),
                  QStringLiteral("NSHumanReadableCopyright"));
        EXPECT_EQ(strings->size(), 3);
    }

    // Compiled tables are property lists; values that are not text are dropped.
    const std::optional<QVariantMap> compiled =
        PropertyList::readStringsFile(home.makeFile(QStringLiteral("bin/InfoPlist.strings"), binaryInfo()));
    ASSERT_TRUE(compiled.has_value());
    EXPECT_EQ(compiled->value(QStringLiteral("CFBundleName")).toString(), QStringLiteral("Café Tools"));
    EXPECT_FALSE(compiled->contains(QStringLiteral("NSBuildNumber")));

    // A broken table keeps the pairs before the fault.
    const std::optional<QVariantMap> broken = PropertyList::readStringsFile(home.makeFile(
        QStringLiteral("broken/InfoPlist.strings"), QByteArrayLiteral("\"A\" = \"1\";\n\"B\" = \"2\n")));
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(broken->keys(), QStringList{QStringLiteral("A")});

    // A missing file gives std::nullopt, unlike a broken one.
    EXPECT_EQ(PropertyList::readStringsFile(home.filePath(QStringLiteral("missing.strings"))), std::nullopt);
}

} // namespace
} // namespace halvane
