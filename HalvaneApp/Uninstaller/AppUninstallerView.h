#pragma once

#include <memory>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "HalvaneApp/Uninstaller/AppUninstallerViewModel.h"

class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class QBoxLayout;

namespace halvane {

class AppUninstallReviewSheet;

// The application uninstaller screen: a header with the search field and Refresh, then the
// loading state, the list of installed applications or the empty state. "Uninstall" on a
// row opens the review sheet; the result of an uninstall shows in the "App Uninstallation"
// alert. The applications are listed each time the screen is shown.
class AppUninstallerView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppUninstallerView)

public:
    enum class Content { loading, list, empty };

    // Over the shared engine, Trash mover and undo journal.
    explicit AppUninstallerView(QWidget *parent = nullptr);
    // Over the view-model given, which the screen keeps; for tests.
    explicit AppUninstallerView(std::unique_ptr<AppUninstallerViewModel> viewModel, QWidget *parent = nullptr);
    ~AppUninstallerView() override;

    AppUninstallerViewModel &viewModel() { return *m_viewModel; }

    QString title() const;
    QLineEdit *searchField() const { return m_searchField; }
    QPushButton *refreshButton() const { return m_refreshButton; }
    Content content() const;
    // The names shown, in list order.
    QStringList listedNames() const;
    // "Uninstall" or the disabled "Protected" of the row at position; null when none.
    QPushButton *rowButton(int position) const;
    // Null while no review is open.
    AppUninstallReviewSheet *reviewSheet() const;
    // Null while no alert is up.
    QMessageBox *alert() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeLoadingState();
    QWidget *makeEmptyState();
    QWidget *makeRow(const InstalledApp &app, QWidget *parent);
    void rebuildRows();
    void showContent();
    void showReview();
    void showAlert();
    void retitle();

    std::unique_ptr<AppUninstallerViewModel> m_viewModel;
    QLabel *m_title = nullptr;
    QLineEdit *m_searchField = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QStackedWidget *m_content = nullptr;
    QWidget *m_loadingState = nullptr;
    QWidget *m_listPage = nullptr;
    QWidget *m_emptyState = nullptr;
    QBoxLayout *m_rowsLayout = nullptr;
    QList<QWidget *> m_rows;
    QList<QPushButton *> m_rowButtons;
    QStringList m_listedNames;
    QPointer<AppUninstallReviewSheet> m_sheet;
    QMessageBox *m_alert = nullptr;
};

} // namespace halvane
