#pragma once

#include <QAbstractListModel>

namespace halvane {

class CleanupRule;
class RulesViewModel;

// The stored rules for the rules list, one row per rule in stored order, as the view-model
// last loaded them; rows read the view-model and keep no copies. A load is one reset. The
// check state is the rule's switch: setting it asks the view-model to store the change and
// writes nothing here, so the row shows the stored value once the reload answers.
class RulesListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RulesListModel)

public:
    enum Role {
        DescriptionRole = Qt::UserRole + 1,
        IsBuiltInRole,
        // Whether "Run Now" can be pressed: no rule run is under way.
        CanRunRole,
    };

    explicit RulesListModel(RulesViewModel &viewModel, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the name; CheckStateRole: the switch.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Null for an index out of the list.
    const CleanupRule *rule(const QModelIndex &index) const;
    // Runs the row's rule at once, unless a run is under way.
    void runRule(const QModelIndex &index);

private:
    RulesViewModel &m_viewModel;
};

} // namespace halvane
