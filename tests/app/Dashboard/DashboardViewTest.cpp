/*
 * Tests the DashboardView widget on the same fakes as the view model tests, through its accessor
 * methods and through synthetic clicks sent to its window. The tests cover the twelve category
 * cards, the metric cards and the disk usage bar. They check how the view redraws when the shared
 * summary changes, and that clicks on cards and buttons only navigate or call services. Each time
 * the view is shown it checks access again, and the permission banner follows the shared flag and
 * sits in a fixed place. The grid picks its column count from the width. The tests also cover the
 * first summary taken from the home volume, the retitling after a language change, and screenshots
 * written in each language.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include "FakeDashboardServices.h"
#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Dashboard/CategoryCard.h"
#include "HalvaneApp/Dashboard/DashboardView.h"
#include "HalvaneApp/Dashboard/DiskUsageBar.h"
#include "HalvaneApp/Dashboard/MetricCard.h"
#include "HalvaneApp/UI/Banner.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Models/StorageSummary.h"
#include "app/ScreenshotWriter.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Decimal gigabytes, matching the "GB" that the byte formatter prints.
constexpr qint64 GB = 1000LL * 1000 * 1000;
// The detail pane of the main window at its opening size of 1100 × 720.
const QSize detailPaneSize(876, 701);

// The temporary home is constructed before the view and destroyed after it.
struct Fixture : testing::FakeDashboardServices
{
    testing::TemporaryHome home;
    DashboardView view{services(), presentOnboarding()};
};

// Every category is given a nonzero size, so the filled screenshot shows each card with a figure.
StorageSummary filledSummary()
{
    return StorageSummary(500 * GB, 180 * GB, 320 * GB, 42 * GB, 3'100'000'000,
                          {
                              {ScanCategory::caches, 12 * GB},
                              {ScanCategory::logs, 1'200'000'000},
                              {ScanCategory::developerCaches, 8'400'000'000},
                              {ScanCategory::oldDownloads, 5'100'000'000},
                              {ScanCategory::screenshots, 2 * GB},
                              {ScanCategory::largeFiles, 6'500'000'000},
                              {ScanCategory::duplicates, 3'100'000'000},
                              {ScanCategory::appLeftovers, 1'400'000'000},
                              {ScanCategory::trash, 900'000'000},
                              {ScanCategory::messagingMedia, 800'000'000},
                              {ScanCategory::browserCaches, 450'000'000},
                              {ScanCategory::manualReview, 150'000'000},
                          });
}

// A press and release at the widget's centre, delivered to its window as the window system
// would deliver it, so that the window picks the widget under the pointer.
void clickCentreOf(QWidget &widget)
{
    // The point is mapped into the window's coordinates and sent to the QWindow, not to the
    // widget. This lets Qt's own routing pick the child under the pointer, so a covered or
    // misplaced widget would not receive the click.
    QWidget *top = widget.window();
    const QPoint centre = widget.rect().center();
    const QPointF windowPosition = widget.mapTo(top, centre);
    const QPointF globalPosition = widget.mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, windowPosition, globalPosition, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QGuiApplication::sendEvent(top->windowHandle(), &press);
    // The release reports no buttons held, as a real release does after the only button comes up.
    QMouseEvent release(QEvent::MouseButtonRelease, windowPosition, globalPosition, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QGuiApplication::sendEvent(top->windowHandle(), &release);
}

bool bannerShown(const DashboardView &view)
{
    // Visibility is checked relative to the view, which gives the banner's own state even before
    // the view itself is shown.
    return view.permissionBanner()->isVisibleTo(&view);
}

TEST(DashboardViewTest, AZeroSummaryShowsAllTwelveCardsAtZero)
{
    Fixture fixture;

    // The cards must appear in the order of ScanCategories::allCases, one card per category.
    const QList<CategoryCard *> &cards = fixture.view.categoryCards();
    ASSERT_EQ(cards.size(), ScanCategories::allCases().size());
    for (qsizetype index = 0; index < cards.size(); ++index) {
        const ScanCategory category = ScanCategories::allCases().at(index);
        SCOPED_TRACE(ScanCategories::rawValue(category).toStdString());
        EXPECT_EQ(cards.at(index)->category(), category);
        EXPECT_EQ(cards.at(index)->displayName(), ScanCategories::displayName(category));
        EXPECT_EQ(cards.at(index)->badgeWord(), DashboardViewModel::badgeWord(category));
        EXPECT_EQ(cards.at(index)->bytesText(), QStringLiteral("Zero KB"));
    }
    EXPECT_EQ(fixture.view.title(), QStringLiteral("Overview"));
    EXPECT_EQ(fixture.view.reclaimableCard()->title(), QStringLiteral("Reclaimable Now"));
    EXPECT_EQ(fixture.view.reclaimableCard()->value(), QStringLiteral("Zero KB"));
    EXPECT_EQ(fixture.view.lifetimeCard()->title(), QStringLiteral("Lifetime Space Reclaimed"));
    EXPECT_EQ(fixture.view.lifetimeCard()->value(), QStringLiteral("Zero KB"));
    // A zero total is stored as 1 byte, so the bar shows "Total: 1 byte".
    EXPECT_EQ(fixture.view.diskUsageBar()->totalBytes(), 1);
    EXPECT_EQ(fixture.view.diskUsageBar()->totalText(), QStringLiteral("Total: 1 byte"));
}

TEST(DashboardViewTest, ANewSummaryRedrawsFiguresAndAMissingCategoryShowsZero)
{
    Fixture fixture;

    fixture.appState.setStorageSummary(StorageSummary(500 * GB, 180 * GB, 320 * GB, 42 * GB, 3'100'000'000,
                                                      {{ScanCategory::caches, 12 * GB},
                                                       {ScanCategory::appLeftovers, 1'500'000}}));

    EXPECT_EQ(fixture.view.categoryCards().size(), 12);
    EXPECT_EQ(fixture.view.categoryCard(ScanCategory::caches)->bytesText(), QStringLiteral("12 GB"));
    EXPECT_EQ(fixture.view.categoryCard(ScanCategory::appLeftovers)->bytesText(), QStringLiteral("1.5 MB"));
    EXPECT_EQ(fixture.view.categoryCard(ScanCategory::trash)->bytesText(), QStringLiteral("Zero KB"));
    EXPECT_EQ(fixture.view.reclaimableCard()->value(), QStringLiteral("42 GB"));
    EXPECT_EQ(fixture.view.lifetimeCard()->value(), QStringLiteral("3.1 GB"));
    const DiskUsageBar *bar = fixture.view.diskUsageBar();
    EXPECT_EQ(bar->totalBytes(), 500 * GB);
    EXPECT_EQ(bar->usedBytes(), 320 * GB);
    EXPECT_EQ(bar->reclaimableBytes(), 42 * GB);
    EXPECT_EQ(bar->freeBytes(), 180 * GB);
    // The first legend value is used minus reclaimable: 320 − 42 = 278 GB. The other two are
    // reclaimable (42 GB) and free (180 GB).
    EXPECT_EQ(bar->legendValues(), (QStringList{QStringLiteral("278 GB"), QStringLiteral("42 GB"),
                                                QStringLiteral("180 GB")}));
}

TEST(DashboardViewTest, ClickingACardOpensItsScreen)
{
    Fixture fixture;
    // The view is made tall enough that all twelve cards have an on-screen centre to click.
    fixture.view.resize(1000, 1400);
    fixture.view.show();
    QApplication::processEvents();

    const std::pair<ScanCategory, AppNavigationItem> clicks[] = {
        {ScanCategory::appLeftovers, AppNavigationItem::apps},
        {ScanCategory::duplicates, AppNavigationItem::duplicates},
        {ScanCategory::manualReview, AppNavigationItem::cleanup},
    };
    for (const auto &[category, destination] : clicks) {
        SCOPED_TRACE(ScanCategories::rawValue(category).toStdString());
        // The test goes back to the overview before each click, so each destination shows as a
        // fresh change.
        fixture.appState.setSelectedNavigation(AppNavigationItem::overview);
        clickCentreOf(*fixture.view.categoryCard(category));
        EXPECT_EQ(fixture.appState.selectedNavigation(), destination);
    }
    EXPECT_EQ(fixture.scanningChanges, 0);
}

TEST(DashboardViewTest, TheScanButtonOpensCleanupAndStartsNothing)
{
    Fixture fixture;
    fixture.view.resize(detailPaneSize);
    fixture.view.show();
    QApplication::processEvents();

    clickCentreOf(*fixture.view.scanButton());

    EXPECT_EQ(fixture.appState.selectedNavigation(), AppNavigationItem::cleanup);
    EXPECT_EQ(fixture.scanningChanges, 0);
    EXPECT_FALSE(fixture.appState.isScanning());
}

TEST(DashboardViewTest, EveryAppearanceChecksAccessAndTheBannerFollowsTheFlag)
{
    Fixture fixture;
    fixture.view.resize(detailPaneSize);
    // The fake's access answer stays false here. Setting the flag to true first lets the check on
    // showing turn it back to false.
    fixture.appState.setHasFullDiskAccess(true);
    EXPECT_FALSE(bannerShown(fixture.view));

    fixture.view.show();
    QApplication::processEvents();
    EXPECT_EQ(fixture.accessChecks, 1);
    EXPECT_FALSE(fixture.appState.hasFullDiskAccess());
    EXPECT_TRUE(bannerShown(fixture.view));
    // Between the header and the disk usage section.
    const Banner *banner = fixture.view.permissionBanner();
    // The banner's top lies below the header that holds the scan button, and its bottom lies above
    // the disk usage section.
    EXPECT_GT(banner->y(), fixture.view.scanButton()->parentWidget()->geometry().bottom());
    EXPECT_LT(banner->geometry().bottom(), fixture.view.diskUsageBar()->parentWidget()->y());

    // Access granted elsewhere (the onboarding sheet) hides it at once.
    fixture.appState.setHasFullDiskAccess(true);
    EXPECT_FALSE(bannerShown(fixture.view));
    fixture.appState.setHasFullDiskAccess(false);
    EXPECT_TRUE(bannerShown(fixture.view));

    // Granted in the settings: the banner stays until the screen is shown again.
    fixture.hasAccess = true;
    // The fake now grants access, but the click only opens the settings. With no new check, the
    // banner stays.
    clickCentreOf(*fixture.view.grantAccessButton());
    EXPECT_EQ(fixture.settingsOpened, 1);
    EXPECT_EQ(fixture.accessChecks, 1);
    EXPECT_TRUE(bannerShown(fixture.view));

    // Hiding and showing again triggers the second check. It takes effect without processing
    // events, so the banner hides at once.
    fixture.view.hide();
    fixture.view.show();
    EXPECT_EQ(fixture.accessChecks, 2);
    EXPECT_TRUE(fixture.appState.hasFullDiskAccess());
    EXPECT_FALSE(bannerShown(fixture.view));
}

TEST(DashboardViewTest, LearnMorePresentsTheOnboardingSheet)
{
    Fixture fixture;
    fixture.view.resize(detailPaneSize);
    fixture.view.show();
    QApplication::processEvents();

    // The onboarding callback runs without opening the settings and without leaving the overview.
    clickCentreOf(*fixture.view.learnMoreButton());

    EXPECT_EQ(fixture.onboardingPresented, 1);
    EXPECT_EQ(fixture.settingsOpened, 0);
    EXPECT_EQ(fixture.appState.selectedNavigation(), AppNavigationItem::overview);
}

TEST(DashboardViewTest, TheGridFitsAsManyColumnsOfAtLeast180AsTheWidthAllows)
{
    Fixture fixture;
    fixture.view.show();
    // Three widths are tried, from narrow to wide.
    for (int width : {500, 875, 1400}) {
        SCOPED_TRACE(width);
        fixture.view.resize(width, 700);
        QApplication::processEvents();

        const QList<CategoryCard *> &cards = fixture.view.categoryCards();
        const int gridWidth = cards.first()->parentWidget()->width();
        int firstRow = 0;
        // Every card must be at least the minimum width, and all cards must be within 1 pixel of
        // the first card's width.
        for (const CategoryCard *card : cards) {
            EXPECT_GE(card->width(), CategoryCard::minimumWidth);
            EXPECT_NEAR(card->width(), cards.first()->width(), 1);
            // Cards at the first card's height form the first row, so their count is the number of
            // columns.
            firstRow += card->y() == cards.first()->y() ? 1 : 0;
        }
        EXPECT_EQ(firstRow, fixture.view.columnCount());
        // The chosen column count n must fit, while n + 1 columns must not: n × minimum + (n − 1)
        // × spacing ≤ grid width < (n + 1) × minimum + n × spacing.
        EXPECT_LE(firstRow * CategoryCard::minimumWidth + (firstRow - 1) * DashboardView::gridColumnSpacing,
                  gridWidth);
        EXPECT_GT((firstRow + 1) * CategoryCard::minimumWidth + firstRow * DashboardView::gridColumnSpacing,
                  gridWidth);
    }
}

// The window starts from the home volume's figures, as the program builds its state: the
// overview is right before any scan.
TEST(DashboardViewTest, BeforeAnyScanTheOverviewShowsTheHomeVolume)
{
    testing::TemporaryHome home;
    // Reads the capacity of the real home volume. The test needs both figures to be present.
    const AppServices::DiskCapacity volume = AppServices::systemHomeVolumeCapacity();
    ASSERT_TRUE(volume.total.has_value());
    ASSERT_TRUE(volume.available.has_value());
    // From the volume figures, used is total minus available, and reclaimable, lifetime and the
    // category map are all empty.
    const AppState first(AppState::volumeSummary(volume));
    EXPECT_EQ(first.storageSummary(),
              StorageSummary(*volume.total, *volume.available, *volume.total - *volume.available, 0, 0, {}));

    testing::FakeDashboardServices fakes;
    fakes.appState.setStorageSummary(first.storageSummary());
    DashboardView view(fakes.services(), {});

    // With nothing reclaimable, the system legend value equals used: total − available.
    EXPECT_EQ(view.diskUsageBar()->totalText(), QStringLiteral("Total: ") + formattedByteCount(*volume.total));
    EXPECT_EQ(view.diskUsageBar()->legendValues(),
              (QStringList{formattedByteCount(*volume.total - *volume.available), QStringLiteral("Zero KB"),
                           formattedByteCount(*volume.available)}));
    EXPECT_EQ(view.reclaimableCard()->value(), QStringLiteral("Zero KB"));
    EXPECT_EQ(view.categoryCard(ScanCategory::caches)->bytesText(), QStringLiteral("Zero KB"));
}

TEST(DashboardViewTest, ALanguageChangeRetitlesOnlyTheKeyedTexts)
{
    Fixture fixture;

    // After switching to Japanese, only the texts with translation keys change. The access
    // buttons, the Trash card's name and badge, and the first legend title stay in English.
    fixture.localization.setLanguage(AppLanguage::ja);

    EXPECT_EQ(fixture.view.title(), QString::fromUtf8("概要"));
    EXPECT_EQ(fixture.view.scanButton()->text(), QString::fromUtf8("スキャン開始"));
    EXPECT_EQ(fixture.view.reclaimableCard()->title(), QString::fromUtf8("今すぐ解放可能"));
    EXPECT_EQ(fixture.view.grantAccessButton()->text(), QStringLiteral("Grant Access"));
    EXPECT_EQ(fixture.view.learnMoreButton()->text(), QStringLiteral("Learn More"));
    EXPECT_EQ(fixture.view.categoryCard(ScanCategory::trash)->displayName(), QStringLiteral("Trash Can"));
    EXPECT_EQ(fixture.view.categoryCard(ScanCategory::trash)->badgeWord(), QStringLiteral("Safe"));
    EXPECT_EQ(fixture.view.diskUsageBar()->legendTitles().first(), QStringLiteral("System & Apps"));
}

class DashboardScreenshots : public ::testing::TestWithParam<AppLanguage>
{
};

TEST_P(DashboardScreenshots, ZeroAndFilled)
{
    Fixture fixture;
    // The shared localization is switched per instance, and the file name ends in the language's
    // raw value.
    fixture.localization.setLanguage(GetParam());
    const QString suffix = AppLanguages::rawValue(GetParam());
    fixture.view.resize(detailPaneSize);

    fixture.view.show();
    // The fake's default answer denies access, so the first showing includes the banner.
    EXPECT_TRUE(bannerShown(fixture.view));
    const QString zero = testing::writeScreenshot(fixture.view, QStringLiteral("dashboard-zero-") + suffix);

    // Hiding and showing again re-runs the check against the now-granting fake, so the filled shot
    // has no banner.
    fixture.view.hide();
    fixture.hasAccess = true;
    fixture.appState.setStorageSummary(filledSummary());
    fixture.view.show();
    EXPECT_FALSE(bannerShown(fixture.view));
    const QString filled = testing::writeScreenshot(fixture.view, QStringLiteral("dashboard-filled-") + suffix);

    // An empty path means the screenshot was not written.
    ASSERT_FALSE(zero.isEmpty());
    ASSERT_FALSE(filled.isEmpty());
    // The image is the detail pane's size, and the filled image differs from the zero image.
    EXPECT_EQ(QImage(zero).size(), detailPaneSize);
    EXPECT_NE(QImage(zero), QImage(filled));
}

// Runs in English and Japanese, with each instance named by the language's raw value.
INSTANTIATE_TEST_SUITE_P(Languages, DashboardScreenshots, ::testing::Values(AppLanguage::en, AppLanguage::ja),
                         [](const ::testing::TestParamInfo<AppLanguage> &parameter) {
                             return AppLanguages::rawValue(parameter.param).toStdString();
                         });

} // namespace
} // namespace halvane
