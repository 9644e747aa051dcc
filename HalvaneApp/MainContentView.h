#pragma once

#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "HalvaneApp/AppNavigationItem.h"
#include "HalvaneApp/AppServices.h"
#include "HalvaneApp/Onboarding/OnboardingView.h"

class QLabel;
class QListView;
class QVBoxLayout;

namespace halvane {

class CleanupController;
class SidebarModel;

// The main window's content: the sidebar of the ten destinations and, beside it, the
// screen of the selected one. The selection lives in AppState, so whoever sets it there
// (the sidebar, the dashboard, the menu bar item) moves the sidebar and the detail pane.
// It builds every screen from the services it is given, and keeps the cleanup screen's
// controller, so that a scan or a clean outlives the screen.
class MainContentView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainContentView)

public:
    explicit MainContentView(const AppServices &services, QWidget *parent = nullptr);

    // The only place where the screens are built.
    std::unique_ptr<QWidget> detailView(AppNavigationItem item);

    QListView *sidebar() const { return m_sidebar; }
    QWidget *currentDetail() const { return m_detail; }
    QString navigationTitle() const;
    // The onboarding sheet over the window, while it is open.
    OnboardingView *onboardingSheet() const { return m_onboarding; }
    CleanupController &cleanupController() const { return *m_cleanup; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void presentOnboarding();
    QWidget *makeSidebarColumn();
    void showSelection(AppNavigationItem item);
    void retitle();

    AppServices m_services;
    CleanupController *m_cleanup = nullptr;
    QPointer<OnboardingView> m_onboarding;
    SidebarModel *m_sidebarModel = nullptr;
    QListView *m_sidebar = nullptr;
    QLabel *m_navigationTitle = nullptr;
    QVBoxLayout *m_detailLayout = nullptr;
    QWidget *m_detail = nullptr;
    std::optional<AppNavigationItem> m_detailItem;
};

} // namespace halvane
