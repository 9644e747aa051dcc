#pragma once

#include <QWidget>

#include "HalvaneApp/Duplicates/DuplicateFinderViewModel.h"

class QComboBox;
class QMessageBox;
class QPushButton;
class QTreeView;

namespace halvane {

class DuplicateGroupsModel;
class ListScreen;

// The duplicate finder screen: a header with the scan button, the "Rule:" picker and the
// clean button, then the scanning state, the empty state or the groups of identical files,
// each copy with its checkbox, its ORIGINAL or DUPLICATE badge and its path, painted from a
// model. The result of a clean shows in the "Duplicate Cleanup" alert. Nothing is scanned
// until the user asks.
class DuplicateFinderView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DuplicateFinderView)

public:
    explicit DuplicateFinderView(const AppServices &services, QWidget *parent = nullptr);
    ~DuplicateFinderView() override;

    DuplicateFinderViewModel &viewModel() { return m_viewModel; }
    DuplicateGroupsModel *groupsModel() const { return m_model; }
    ListScreen *screen() const { return m_screen; }
    QTreeView *list() const;

    QPushButton *scanButton() const { return m_scanButton; }
    QPushButton *cleanButton() const { return m_cleanButton; }
    QComboBox *strategyPicker() const { return m_strategyPicker; }
    bool showsScanning() const;
    bool showsEmptyState() const;
    // Null while no alert is up.
    QMessageBox *alert() const;

private:
    QWidget *makeHeader();
    void showContent();
    void showButtons();
    void showAlert();

    DuplicateFinderViewModel m_viewModel;
    DuplicateGroupsModel *m_model = nullptr;
    ListScreen *m_screen = nullptr;
    QPushButton *m_scanButton = nullptr;
    QComboBox *m_strategyPicker = nullptr;
    QPushButton *m_cleanButton = nullptr;
};

} // namespace halvane
