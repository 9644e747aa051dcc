#pragma once

#include <QWidget>

#include "HalvaneApp/History/HistoryViewModel.h"

class QLabel;
class QMessageBox;
class QPushButton;
class QTreeView;

namespace halvane {

class HistoryRunsModel;
class ListScreen;

// The cleanup history screen: a header with Refresh, then either the empty state or the
// recorded runs, newest first, painted from a model, each with its restore button and its
// items. The result of a restore shows in the "Undo Status" alert. The runs are loaded
// each time the screen is shown.
class HistoryView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryView)

public:
    explicit HistoryView(const AppServices &services, QWidget *parent = nullptr);
    ~HistoryView() override;

    HistoryViewModel &viewModel() { return m_viewModel; }
    HistoryRunsModel *runsModel() const { return m_model; }
    ListScreen *screen() const { return m_screen; }
    QTreeView *list() const;

    QString title() const;
    QPushButton *refreshButton() const { return m_refreshButton; }
    // True while the empty state is shown in place of the list.
    bool showsEmptyState() const;
    // Null while no alert is up.
    QMessageBox *alert() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    void showContent();
    void showAlert();
    void retitle();

    HistoryViewModel m_viewModel;
    HistoryRunsModel *m_model = nullptr;
    ListScreen *m_screen = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_refreshButton = nullptr;
};

} // namespace halvane
