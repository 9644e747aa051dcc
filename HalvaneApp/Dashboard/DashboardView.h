#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "HalvaneApp/Dashboard/DashboardViewModel.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace halvane {

class AppState;
class Banner;
class Card;
class CategoryCard;
class DiskUsageBar;
class LocalizationManager;
class MetricCard;

// The overview screen: a header with the scan button, the Full Disk Access banner while
// access is missing, the disk usage bar, the two metric cards and one card per scan
// category, in a vertical scroll area. It draws from its view-model and redraws when the
// shared state publishes or the interface language changes.
class DashboardView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardView)

public:
    static constexpr int gridColumnSpacing = 8;
    static constexpr int gridRowSpacing = 16;

    // presentOnboarding shows the onboarding sheet ("Learn More"); it may be empty.
    DashboardView(const AppServices &services, std::function<void()> presentOnboarding, QWidget *parent = nullptr);

    DashboardViewModel &viewModel() { return m_viewModel; }

    QString title() const;
    QPushButton *scanButton() const { return m_scanButton; }
    Banner *permissionBanner() const { return m_banner; }
    QPushButton *grantAccessButton() const { return m_grantAccessButton; }
    QPushButton *learnMoreButton() const { return m_learnMoreButton; }
    DiskUsageBar *diskUsageBar() const { return m_diskUsageBar; }
    MetricCard *reclaimableCard() const { return m_reclaimableCard; }
    MetricCard *lifetimeCard() const { return m_lifetimeCard; }
    // In grid order, one per scan category.
    const QList<CategoryCard *> &categoryCards() const { return m_categoryCards; }
    CategoryCard *categoryCard(ScanCategory category) const;
    int columnCount() const { return m_columnCount; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeHeader();
    Banner *makePermissionBanner();
    Card *makeDiskUsageCard();
    QWidget *makeCategoryGrid();
    void refreshFigures();
    void retitle();
    void reflowGrid(int availableWidth);

    LocalizationManager &m_localization;
    DashboardViewModel m_viewModel;
    QScrollArea *m_scrollArea = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_tagline = nullptr;
    QPushButton *m_scanButton = nullptr;
    Banner *m_banner = nullptr;
    QLabel *m_bannerTitle = nullptr;
    QLabel *m_bannerDescription = nullptr;
    QPushButton *m_grantAccessButton = nullptr;
    QPushButton *m_learnMoreButton = nullptr;
    Card *m_diskCard = nullptr;
    QLabel *m_diskTitle = nullptr;
    DiskUsageBar *m_diskUsageBar = nullptr;
    MetricCard *m_reclaimableCard = nullptr;
    MetricCard *m_lifetimeCard = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<CategoryCard *> m_categoryCards;
    int m_columnCount = 0;
};

} // namespace halvane
