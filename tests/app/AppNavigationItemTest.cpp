/*
 * Checks that each of the ten navigation destinations converts cleanly between its enum value, its
 * raw string, its "nav."-prefixed title key and a symbol that SymbolIcons can draw. It also checks
 * that raw strings match only exact text, and that a new AppState starts on the overview with no
 * scan and an all-zero summary.
 */
#include <gtest/gtest.h>

#include "HalvaneApp/AppNavigationItem.h"
#include "HalvaneApp/AppState.h"
#include "HalvaneApp/UI/SymbolIcons.h"

namespace halvane {
namespace {

TEST(AppNavigationItemTest, ListsTheTenDestinationsInSidebarOrderWithTheirKeysAndSymbols)
{
    // The list is in sidebar order, and each index is compared with the same index of allCases(),
    // so the two orders must agree.
    const QStringList rawValues{
        QStringLiteral("overview"), QStringLiteral("cleanup"), QStringLiteral("duplicates"),
        QStringLiteral("apps"),     QStringLiteral("organize"), QStringLiteral("rules"),
        QStringLiteral("agent"),    QStringLiteral("history"),  QStringLiteral("privacy"),
        QStringLiteral("settings")};
    // ASSERT, not EXPECT, so the loop never reads past the end of a shorter allCases() list.
    ASSERT_EQ(AppNavigationItems::allCases().size(), rawValues.size());
    for (qsizetype index = 0; index < rawValues.size(); ++index) {
        const AppNavigationItem item = AppNavigationItems::allCases().at(index);
        EXPECT_EQ(AppNavigationItems::rawValue(item), rawValues.at(index));
        EXPECT_EQ(AppNavigationItems::titleKey(item), QStringLiteral("nav.") + rawValues.at(index));
        EXPECT_EQ(AppNavigationItems::fromRawValue(rawValues.at(index)), item);
        EXPECT_TRUE(SymbolIcons::contains(AppNavigationItems::systemImage(item)))
            << AppNavigationItems::systemImage(item).toStdString();
        EXPECT_FALSE(SymbolIcons::icon(AppNavigationItems::systemImage(item), Qt::black).isNull());
    }
}

TEST(AppNavigationItemTest, RawValuesMatchExactly)
{
    // Each input differs from a valid value only by case, a leading space, the title-key prefix or
    // emptiness, so the lookup does no case folding, trimming or prefix stripping.
    for (const char *text : {"Overview", "SETTINGS", " apps", "nav.apps", ""})
        EXPECT_EQ(AppNavigationItems::fromRawValue(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(AppStateTest, StartsOnTheOverviewWithNothingScannedAndZeroFigures)
{
    const AppState state;
    EXPECT_EQ(state.selectedNavigation(), AppNavigationItem::overview);
    EXPECT_FALSE(state.isScanning());
    EXPECT_TRUE(state.scannedItems().isEmpty());
    EXPECT_FALSE(state.hasFullDiskAccess());
    EXPECT_EQ(state.storageSummary(), StorageSummary(0, 0, 0, 0, 0, {}));
    // Zero reclaimable bytes are written as the words "Zero KB".
    EXPECT_EQ(state.storageSummary().formattedReclaimable(), QStringLiteral("Zero KB"));
}

} // namespace
} // namespace halvane
