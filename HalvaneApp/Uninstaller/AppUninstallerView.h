#pragma once

#include <QPointer>
#include <QWidget>

#include "HalvaneApp/Uninstaller/AppUninstallerViewModel.h"

class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QTreeView;

namespace halvane {

class AppUninstallReviewSheet;
class InstalledAppsModel;
class ListScreen;

// The application uninstaller screen: a header with the search field and Refresh, then the
// loading state, the installed applications (painted from a model) or the empty state.
// "Uninstall" on a row opens the review sheet; the result of an uninstall shows in the
// "App Uninstallation" alert. The applications are listed each time the screen is shown.
class AppUninstallerView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppUninstallerView)

public:
    enum class Content { loading, list, empty };

    explicit AppUninstallerView(const AppServices &services, QWidget *parent = nullptr);
    ~AppUninstallerView() override;

    AppUninstallerViewModel &viewModel() { return m_viewModel; }
    InstalledAppsModel *appsModel() const { return m_model; }
    ListScreen *screen() const { return m_screen; }
    QTreeView *list() const;

    QString title() const;
    QLineEdit *searchField() const { return m_searchField; }
    QPushButton *refreshButton() const { return m_refreshButton; }
    Content content() const;
    // The names shown, in list order.
    QStringList listedNames() const;
    // Null while no review is open.
    AppUninstallReviewSheet *reviewSheet() const;
    // Null while no alert is up.
    QMessageBox *alert() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    void showContent();
    void showReview();
    void showAlert();
    void retitle();

    AppUninstallerViewModel m_viewModel;
    InstalledAppsModel *m_model = nullptr;
    ListScreen *m_screen = nullptr;
    QLabel *m_title = nullptr;
    QLineEdit *m_searchField = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QPointer<AppUninstallReviewSheet> m_sheet;
};

} // namespace halvane
