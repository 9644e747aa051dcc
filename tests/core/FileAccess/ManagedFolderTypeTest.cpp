/*
 * Checks ManagedFolderTypes. Each case's raw value, title and symbol name are checked in allCases
 * order. Parsing must match exactly, both directly and through json::toEnum, and the hash must
 * equal that of the raw value. defaultURL reads the user-dirs file and XDG_CACHE_HOME again on
 * each call and falls back to fixed folders under the home.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonValue>

#include "HalvaneCore/FileAccess/ManagedFolderType.h"
#include "HalvaneCore/Foundation/Json.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

struct TraitsCase
{
    ManagedFolderType type;
    const char *rawValue;
    const char *title;
    const char *systemImage;
};

TEST(ManagedFolderTypeTest, CasesInOrderWithTheirTexts)
{
    // Row order is the order that allCases must return.
    const QList<TraitsCase> table{
        {ManagedFolderType::downloads, "downloads", "Downloads", "arrow.down.circle.fill"},
        {ManagedFolderType::documents, "documents", "Documents", "folder.fill"},
        {ManagedFolderType::desktop, "desktop", "Desktop", "menubar.dock.rectangle"},
        {ManagedFolderType::pictures, "pictures", "Pictures & Screenshots", "photo.stack.fill"},
        {ManagedFolderType::caches, "caches", "User Caches & Logs", "archivebox.fill"},
    };
    QList<ManagedFolderType> order;
    for (const TraitsCase &row : table) {
        order.append(row.type);
        EXPECT_EQ(ManagedFolderTypes::rawValue(row.type), QLatin1String(row.rawValue));
        EXPECT_EQ(ManagedFolderTypes::title(row.type), QLatin1String(row.title));
        EXPECT_EQ(ManagedFolderTypes::systemImage(row.type), QLatin1String(row.systemImage));
        EXPECT_EQ(ManagedFolderTypes::fromRawValue(QLatin1String(row.rawValue)), row.type);
        EXPECT_EQ(json::toEnum(QJsonValue(QLatin1String(row.rawValue)), QStringLiteral("type"),
                               ManagedFolderTypes::fromRawValue),
                  row.type);
        // With the same seed, the hash of a case equals the hash of its raw value string.
        EXPECT_EQ(qHash(row.type, 7), qHash(QString::fromLatin1(row.rawValue), 7));
    }
    EXPECT_EQ(ManagedFolderTypes::allCases(), order);
}

TEST(ManagedFolderTypeTest, OnlyTheExactCaseNameIsARawValue)
{
    // A raw value with a trailing space, a title, a capitalised name, a trailing slash and the
    // empty string must all fail.
    for (const char *text : {"Downloads", "downloads ", "Pictures & Screenshots", "caches/", ""}) {
        EXPECT_EQ(ManagedFolderTypes::fromRawValue(QString::fromUtf8(text)), std::nullopt) << text;
        // Through json::toEnum the same texts throw JsonError instead of giving nullopt.
        EXPECT_THROW(json::toEnum(QJsonValue(QString::fromUtf8(text)), QStringLiteral("type"),
                                  ManagedFolderTypes::fromRawValue),
                     JsonError)
            << text;
    }
}

TEST(ManagedFolderTypeTest, DefaultsComeFromTheUserDirsElseFromTheHomeFolder)
{
    testing::TemporaryHome home;
    // "$HOME" and "$HOME/" both count as unset, so Documents and Pictures fall back to the home's
    // own folders. Downloads and Desktop take the names written in the file.
    home.makeFile(QStringLiteral(".config/user-dirs.dirs"),
                  "XDG_DOWNLOAD_DIR=\"$HOME/Incoming\"\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME\"\n"
                  "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                  "XDG_PICTURES_DIR=\"$HOME/\"\n");
    // A cache folder equal to the home folder counts as not set, like the user dirs.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path()));

    const QList<std::pair<ManagedFolderType, QString>> expected{
        {ManagedFolderType::downloads, home.filePath(QStringLiteral("Incoming"))},
        {ManagedFolderType::documents, home.filePath(QStringLiteral("Documents"))},
        {ManagedFolderType::desktop, home.filePath(QStringLiteral("Bureau"))},
        {ManagedFolderType::pictures, home.filePath(QStringLiteral("Pictures"))},
        {ManagedFolderType::caches, home.filePath(QStringLiteral("Library/Caches"))},
    };
    for (const auto &[type, folder] : expected)
        EXPECT_EQ(ManagedFolderTypes::defaultURL(type), folder) << ManagedFolderTypes::rawValue(type).toStdString();
    // Nothing is created on the way.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral(".config")});

    // Worked out again on each call: a change of the user dirs shows at once.
    home.makeFile(QStringLiteral(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // The file now sets only Documents, and the variable points somewhere else; both show up on
    // the very next calls.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral("cache"))));
    EXPECT_EQ(ManagedFolderTypes::defaultURL(ManagedFolderType::documents), home.filePath(QStringLiteral("Papers")));
    EXPECT_EQ(ManagedFolderTypes::defaultURL(ManagedFolderType::caches), home.filePath(QStringLiteral("cache")));
}

} // namespace
} // namespace halvane
