/*
 * Tests DashboardViewModel against FakeDashboardServices. That fake owns an AppState and counts
 * access checks, openings of the system settings, onboarding presentations and changes to the
 * scanning flag. The navigation actions (opening a category, scan, learn more) must only change
 * the selected screen and never start a scan. appeared() must run exactly one access check, write
 * its result to the shared state and report the banner once. Actions whose service callbacks are
 * empty must do nothing. The byte figures must come from the shared state's storage summary, with
 * "Zero KB" for anything missing.
 */
#include <gtest/gtest.h>

#include "FakeDashboardServices.h"
#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Dashboard/DashboardViewModel.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneCore/Models/StorageSummary.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// The base fakes are constructed before this member, so services() and presentOnboarding() are
// ready when the view model is built.
struct Fixture : testing::FakeDashboardServices
{
    DashboardViewModel viewModel{services(), presentOnboarding()};
};

// For one category, this records the expected badge word, badge colour and the screen that opening
// the category selects.
struct CategoryCase
{
    ScanCategory category;
    const char *badge;
    QColor badgeColor;
    AppNavigationItem destination;
};

// Twelve rows. Duplicates open their own screen and app leftovers open the apps screen; every
// other row opens cleanup. "Safe" pairs with green, while "Review" and "Manual" pair with orange.
const CategoryCase categoryCases[] = {
    {ScanCategory::caches, "Safe", Palette::green(), AppNavigationItem::cleanup},
    {ScanCategory::logs, "Safe", Palette::green(), AppNavigationItem::cleanup},
    {ScanCategory::developerCaches, "Review", Palette::orange(), AppNavigationItem::cleanup},
    {ScanCategory::oldDownloads, "Safe", Palette::green(), AppNavigationItem::cleanup},
    {ScanCategory::screenshots, "Review", Palette::orange(), AppNavigationItem::cleanup},
    {ScanCategory::largeFiles, "Review", Palette::orange(), AppNavigationItem::cleanup},
    {ScanCategory::duplicates, "Review", Palette::orange(), AppNavigationItem::duplicates},
    {ScanCategory::appLeftovers, "Review", Palette::orange(), AppNavigationItem::apps},
    {ScanCategory::trash, "Safe", Palette::green(), AppNavigationItem::cleanup},
    {ScanCategory::messagingMedia, "Review", Palette::orange(), AppNavigationItem::cleanup},
    {ScanCategory::browserCaches, "Safe", Palette::green(), AppNavigationItem::cleanup},
    {ScanCategory::manualReview, "Manual", Palette::orange(), AppNavigationItem::cleanup},
};

class DashboardCategoryCases : public ::testing::TestWithParam<CategoryCase>
{
};

TEST_P(DashboardCategoryCases, OpensItsScreenWithoutScanningAndShowsItsRisk)
{
    const CategoryCase &c = GetParam();
    Fixture fixture;

    fixture.viewModel.openCategory(c.category);

    EXPECT_EQ(fixture.appState.selectedNavigation(), c.destination);
    EXPECT_EQ(fixture.scanningChanges, 0);
    EXPECT_FALSE(fixture.appState.isScanning());
    EXPECT_EQ(DashboardViewModel::badgeWord(c.category), QString::fromLatin1(c.badge));
    EXPECT_EQ(DashboardViewModel::badgeColor(c.category), c.badgeColor);
}

// Each instance is named by the category's raw value, so a failure names the category.
INSTANTIATE_TEST_SUITE_P(AllCategories, DashboardCategoryCases, ::testing::ValuesIn(categoryCases),
                         [](const ::testing::TestParamInfo<CategoryCase> &parameter) {
                             return ScanCategories::rawValue(parameter.param.category).toStdString();
                         });

TEST(DashboardViewModelTest, ScanOpensTheCleanupScreenAndStartsNothing)
{
    Fixture fixture;
    // The test starts from the history screen, so the move to cleanup shows as a real change.
    fixture.appState.setSelectedNavigation(AppNavigationItem::history);

    // Scanning from the dashboard only navigates. Afterwards there is no scanning change, no
    // scanned items and no access check.
    fixture.viewModel.scan();

    EXPECT_EQ(fixture.appState.selectedNavigation(), AppNavigationItem::cleanup);
    EXPECT_EQ(fixture.scanningChanges, 0);
    EXPECT_FALSE(fixture.appState.isScanning());
    EXPECT_TRUE(fixture.appState.scannedItems().isEmpty());
    EXPECT_EQ(fixture.accessChecks, 0);
}

TEST(DashboardViewModelTest, AppearingWritesTheCheckResultToTheSharedState)
{
    for (bool hasAccess : {true, false}) {
        SCOPED_TRACE(hasAccess ? "granted" : "missing");
        Fixture fixture;
        // The state starts at the opposite value, so the check's result shows as a change in the
        // state.
        fixture.appState.setHasFullDiskAccess(!hasAccess);
        fixture.hasAccess = hasAccess;
        QList<bool> bannerStates;
        // The banner signal must fire exactly once per appearance, carrying the inverse of the
        // access result.
        QObject::connect(&fixture.viewModel, &DashboardViewModel::permissionBannerChanged, &fixture.viewModel,
                         [&](bool shown) { bannerStates.append(shown); });

        fixture.viewModel.appeared();

        EXPECT_EQ(fixture.accessChecks, 1);
        EXPECT_EQ(fixture.appState.hasFullDiskAccess(), hasAccess);
        EXPECT_EQ(fixture.viewModel.showsPermissionBanner(), !hasAccess);
        EXPECT_EQ(bannerStates, QList<bool>{!hasAccess});
    }
}

TEST(DashboardViewModelTest, GrantAccessOpensSettingsWithoutCheckingAgainAndLearnMorePresentsOnboarding)
{
    Fixture fixture;
    fixture.hasAccess = true;

    // The fake would now report access, but grantAccess only opens the settings. With no new
    // check, the shared flag stays false.
    fixture.viewModel.grantAccess();
    EXPECT_EQ(fixture.settingsOpened, 1);
    EXPECT_EQ(fixture.accessChecks, 0);
    EXPECT_FALSE(fixture.appState.hasFullDiskAccess());
    EXPECT_EQ(fixture.onboardingPresented, 0);

    // learnMore presents onboarding without opening the settings again and without leaving the
    // overview.
    fixture.viewModel.learnMore();
    EXPECT_EQ(fixture.onboardingPresented, 1);
    EXPECT_EQ(fixture.settingsOpened, 1);
    EXPECT_EQ(fixture.appState.selectedNavigation(), AppNavigationItem::overview);
}

TEST(DashboardViewModelTest, EmptyActionsDoNothing)
{
    testing::FakeAppServices fakes;
    AppState &appState = fakes.appState;
    appState.setHasFullDiskAccess(true);
    AppServices services = fakes.services();
    // The two service callbacks and the onboarding callback are left empty. Each action must then
    // return without effect rather than call them, so the state keeps its values.
    services.checkFullDiskAccess = {};
    services.openSystemSettings = {};
    DashboardViewModel viewModel(services, {});

    viewModel.learnMore();
    viewModel.grantAccess();
    viewModel.appeared();

    EXPECT_TRUE(appState.hasFullDiskAccess());
    EXPECT_EQ(appState.selectedNavigation(), AppNavigationItem::overview);
}

TEST(DashboardViewModelTest, FiguresFollowTheSummaryAndAMissingCategoryCountsZero)
{
    Fixture fixture;
    int summaryChanges = 0;
    QObject::connect(&fixture.viewModel, &DashboardViewModel::summaryChanged, &fixture.viewModel,
                     [&] { ++summaryChanges; });
    // Before any summary is set, both totals read "Zero KB".
    EXPECT_EQ(fixture.viewModel.reclaimableText(), QStringLiteral("Zero KB"));
    EXPECT_EQ(fixture.viewModel.lifetimeReclaimedText(), QStringLiteral("Zero KB"));

    // The arguments are total, free, used, reclaimable, lifetime reclaimed and the per-category
    // byte map. Trash is absent from the map.
    fixture.appState.setStorageSummary(StorageSummary(500'000'000'000, 180'000'000'000, 320'000'000'000,
                                                      42'000'000'000, 3'100'000'000,
                                                      {{ScanCategory::caches, 1'500'000},
                                                       {ScanCategory::duplicates, 0}}));

    // One new summary must produce exactly one summaryChanged signal.
    EXPECT_EQ(summaryChanges, 1);
    EXPECT_EQ(fixture.viewModel.bytes(ScanCategory::caches), 1'500'000);
    // 1,500,000 bytes reads as "1.5 MB", so sizes are shown in decimal units.
    EXPECT_EQ(fixture.viewModel.formattedBytes(ScanCategory::caches), QStringLiteral("1.5 MB"));
    EXPECT_EQ(fixture.viewModel.bytes(ScanCategory::duplicates), 0);
    // A category missing from the map reads as 0 bytes and is shown as "Zero KB", the same as one
    // stored as 0.
    EXPECT_EQ(fixture.viewModel.bytes(ScanCategory::trash), 0);
    EXPECT_EQ(fixture.viewModel.formattedBytes(ScanCategory::trash), QStringLiteral("Zero KB"));
    EXPECT_EQ(fixture.viewModel.reclaimableText(), QStringLiteral("42 GB"));
    EXPECT_EQ(fixture.viewModel.lifetimeReclaimedText(), QStringLiteral("3.1 GB"));
}

} // namespace
} // namespace halvane
