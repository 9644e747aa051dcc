#pragma once

#include <memory>

#include <QList>
#include <QWidget>

#include "HalvaneApp/History/HistoryViewModel.h"

class QLabel;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace halvane {

class HistoryRunCard;

// The cleanup history screen: a header with Refresh, then either the empty state or one
// card per recorded run, newest first, each with its restore button and its entries. The
// result of a restore shows in the "Undo Status" alert. The runs are loaded each time the
// screen is shown.
class HistoryView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HistoryView)

public:
    // Over the shared undo journal.
    explicit HistoryView(QWidget *parent = nullptr);
    // Over the view-model given, which the screen keeps; for tests.
    explicit HistoryView(std::unique_ptr<HistoryViewModel> viewModel, QWidget *parent = nullptr);
    ~HistoryView() override;

    HistoryViewModel &viewModel() { return *m_viewModel; }

    QString title() const;
    QPushButton *refreshButton() const { return m_refreshButton; }
    // True while the empty state is shown in place of the list.
    bool showsEmptyState() const;
    QWidget *emptyState() const { return m_emptyState; }
    // In the order of the runs.
    const QList<HistoryRunCard *> &runCards() const { return m_cards; }
    // Null while no alert is up.
    QMessageBox *alert() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeEmptyState();
    void rebuildCards();
    void showEntries(const QUuid &runId);
    void showRestoring(bool restoring);
    void showAlert();
    void retitle();

    std::unique_ptr<HistoryViewModel> m_viewModel;
    QLabel *m_title = nullptr;
    QPushButton *m_refreshButton = nullptr;
    QStackedWidget *m_content = nullptr;
    QWidget *m_emptyState = nullptr;
    QWidget *m_listPage = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<HistoryRunCard *> m_cards;
    QMessageBox *m_alert = nullptr;
};

} // namespace halvane
