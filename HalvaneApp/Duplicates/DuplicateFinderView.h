#pragma once

#include <memory>

#include <QList>
#include <QWidget>

#include "HalvaneApp/Duplicates/DuplicateFinderViewModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace halvane {

class Badge;

// The duplicate finder screen: a header with the scan button, the "Rule:" picker and the
// clean button, then the scanning state, the empty state or one card per group of
// identical files, each copy with its checkbox, its ORIGINAL or DUPLICATE badge and its
// path. The result of a clean shows in the "Duplicate Cleanup" alert. Nothing is scanned
// until the user asks.
class DuplicateFinderView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DuplicateFinderView)

public:
    // Over the managed folders, the shared finder, Trash mover and undo journal.
    explicit DuplicateFinderView(QWidget *parent = nullptr);
    // Over the view-model given, which the screen keeps; for tests.
    explicit DuplicateFinderView(std::unique_ptr<DuplicateFinderViewModel> viewModel, QWidget *parent = nullptr);
    ~DuplicateFinderView() override;

    DuplicateFinderViewModel &viewModel() { return *m_viewModel; }

    QPushButton *scanButton() const { return m_scanButton; }
    QPushButton *cleanButton() const { return m_cleanButton; }
    QComboBox *strategyPicker() const { return m_strategyPicker; }
    bool showsScanning() const;
    bool showsEmptyState() const;
    int groupCardCount() const { return int(m_cards.size()); }
    // Null outside the listed groups and copies.
    QCheckBox *checkBox(int groupIndex, int itemIndex) const;
    Badge *badge(int groupIndex, int itemIndex) const;
    // Null while no alert is up.
    QMessageBox *alert() const;

private:
    struct RowWidgets
    {
        QCheckBox *checkBox = nullptr;
        Badge *badge = nullptr;
    };
    struct CardWidgets
    {
        QWidget *card = nullptr;
        QLabel *reclaimable = nullptr;
        QList<RowWidgets> rows;
    };

    QWidget *makeHeader();
    QWidget *makeScanningState();
    QWidget *makeEmptyState();
    CardWidgets makeGroupCard(int groupIndex);
    void rebuildCards();
    void showSelection(int groupIndex);
    void showCardSelection(int groupIndex);
    void showContent();
    void showButtons();
    void showAlert();

    std::unique_ptr<DuplicateFinderViewModel> m_viewModel;
    QPushButton *m_scanButton = nullptr;
    QComboBox *m_strategyPicker = nullptr;
    QPushButton *m_cleanButton = nullptr;
    QStackedWidget *m_content = nullptr;
    QWidget *m_scanningState = nullptr;
    QWidget *m_emptyState = nullptr;
    QWidget *m_listPage = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QList<CardWidgets> m_cards;
    QMessageBox *m_alert = nullptr;
};

} // namespace halvane
