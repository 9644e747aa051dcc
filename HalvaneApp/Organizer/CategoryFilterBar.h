#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QPushButton;
class QScrollArea;

namespace halvane {

class FilterPill;
class FolderOrganizerViewModel;

// The organizer's category filter bar: a sideways-scrolling row of pills ("All", then one
// per category group with its count of moves) that narrows the cards to one category, and
// the bulk selection: "Select Only" the filtered category (while a filter is set), "Select
// All" and "Deselect All", which reach every group, shown or hidden.
class CategoryFilterBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryFilterBar)

public:
    explicit CategoryFilterBar(FolderOrganizerViewModel &viewModel, QWidget *parent = nullptr);

    // The "All" pill first, then one per group in the proposal's order.
    const QList<FilterPill *> &pills() const { return m_pills; }
    QPushButton *selectOnlyButton() const { return m_selectOnly; }
    QPushButton *selectAllButton() const { return m_selectAll; }
    QPushButton *deselectAllButton() const { return m_deselectAll; }

private:
    // The pills again when the groups' names or counts differ from those shown.
    void showPills();
    void showFilter();
    void showEnabled();

    FolderOrganizerViewModel &m_viewModel;
    QScrollArea *m_pillArea = nullptr;
    QWidget *m_pillRow = nullptr;
    QHBoxLayout *m_pillLayout = nullptr;
    QList<FilterPill *> m_pills;
    QPushButton *m_selectOnly = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_deselectAll = nullptr;
};

} // namespace halvane
