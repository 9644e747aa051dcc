/*
 * Tests AppUninstallBundle's size totals and its JSON form. The bundles are built from makeApp and
 * leftover, which give each item a fresh UUID and the same fixed instant. The first test checks
 * that totalSize and formattedTotalSize add the app to every leftover, selected or not. The JSON
 * test reads a bundle back from serialized bytes, checks that id, app and leftover order survive,
 * and checks that one bad leftover or an empty app makes fromJson throw JsonError.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "HalvaneCore/Foundation/JsonError.h"
#include "HalvaneCore/Uninstaller/AppUninstallBundle.h"
#include "support/JsonRoundTrip.h"

namespace halvane {
namespace {

using testing::throughBytes;
using testing::with;

// One fixed UTC instant for every fixture, so dates written and read back compare equal instead of
// depending on the clock.
const QDateTime now(QDate(2025, 2, 3), QTime(4, 5, 6), QTimeZone::utc());

InstalledApp makeApp()
{
    return InstalledApp(QUuid::createUuid(), QStringLiteral("Notes Plus"), QStringLiteral("com.example.notesplus"),
                        std::nullopt, QStringLiteral("/Applications/Notes Plus.app"), 40000000, now, false);
}

// Every leftover is in the appLeftovers category; risk may be absent, and the trailing false is
// passed unchanged.
FileItem leftover(const char *path, qint64 size, std::optional<RiskLabel> risk, bool selected)
{
    return FileItem(QUuid::createUuid(), QString::fromUtf8(path), std::nullopt, size, now, now, std::nullopt,
                    ScanCategory::appLeftovers, risk, selected, false);
}

TEST(AppUninstallBundleTest, TotalSizeCountsTheAppAndEveryLeftover)
{
    // A bundle with no leftovers totals just the app's 40000000 bytes.
    AppUninstallBundle bundle(QUuid::createUuid(), makeApp(), {});
    EXPECT_EQ(bundle.totalSize(), 40000000);
    EXPECT_EQ(bundle.formattedTotalSize(), QStringLiteral("40 MB"));

    // Whatever the leftovers' selection flags.
    bundle.setLeftovers({leftover("/home/u/Library/Caches/com.example.notesplus", 1500000, RiskLabel::review, true),
                         leftover("/home/u/Library/Preferences/com.example.notesplus.plist", 500000, RiskLabel::review,
                                  false),
                         leftover("/home/u/Library/Containers/com.example.notesplus", 8000000, RiskLabel::manual,
                                  false)});
    // 40000000 + 1500000 + 500000 + 8000000 = 50000000, so the two unselected leftovers are
    // counted as well.
    EXPECT_EQ(bundle.totalSize(), 50000000);
    EXPECT_EQ(bundle.formattedTotalSize(), QStringLiteral("50 MB"));
}

TEST(AppUninstallBundleJsonTest, RoundTripsAppAndLeftoversInOrder)
{
    const AppUninstallBundle bundle(
        QUuid::createUuid(), makeApp(),
        {leftover("/home/u/Library/Application Support/Notes Plus", 1000, std::nullopt, true),
         leftover("/home/u/Library/Logs/Notes Plus", 2000, RiskLabel::review, false)});
    const QJsonObject object = bundle.toJson();
    // QJsonObject::keys() is sorted, so this checks that exactly these three keys are written and
    // nothing else.
    EXPECT_EQ(object.keys(), (QStringList{"app", "id", "leftovers"}));

    // throughBytes sends the object through serialized bytes, so the test also covers the text
    // form and not only the in-memory object.
    const AppUninstallBundle read = AppUninstallBundle::fromJson(throughBytes(object));
    EXPECT_EQ(read.id(), bundle.id());
    EXPECT_EQ(read.app(), bundle.app());
    EXPECT_EQ(read.leftovers(), bundle.leftovers());

    // One unreadable leftover makes the whole bundle unreadable.
    QJsonArray leftovers = object.value(QStringLiteral("leftovers")).toArray();
    QJsonObject broken = leftovers.at(1).toObject();
    // The test expects the reader to reject "leftovers" as a category value, which makes the
    // second element unreadable.
    broken.insert(QStringLiteral("category"), QStringLiteral("leftovers"));
    leftovers.replace(1, broken);
    EXPECT_THROW(AppUninstallBundle::fromJson(with(object, QStringLiteral("leftovers"), leftovers)), JsonError);
    // An empty app object must also throw, and must not yield a default app.
    EXPECT_THROW(AppUninstallBundle::fromJson(with(object, QStringLiteral("app"), QJsonObject{})), JsonError);
}

} // namespace
} // namespace halvane
