#pragma once

#include <QAbstractListModel>

namespace halvane {

class AgentChatViewModel;
class PlanMatchResult;

// The dry-run rows of the agent screen for its list: one row per row of the view-model, in
// its order. It keeps no copies: every row reads the view-model's list. A new plan is one
// reset; a switch set is one data change.
class PlanMatchRowsModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlanMatchRowsModel)

public:
    // What the badge of a row says: a move plan organizes every row, whatever its own step;
    // otherwise the badge is the item's risk.
    enum class Badge { organize, safe, review, manual };

    enum Role {
        PathRole = Qt::UserRole + 1, // the item's full path
        SizeTextRole,                // the item's size as the file browser writes it
        BadgeRole,                   // Badge, as an int
        BadgeTextRole,
    };

    explicit PlanMatchRowsModel(AgentChatViewModel &viewModel, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    // Display: the item's name; CheckStateRole: whether the row is to be carried out.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // CheckStateRole switches the row; a row that may not be carried out refuses.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Checkable only while the row may be carried out.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Null for an invalid index or a row gone from the list.
    const PlanMatchResult *result(const QModelIndex &index) const;

    static Badge badge(const PlanMatchResult &row, bool isMovePlan);
    static QString badgeText(Badge badge);

private:
    AgentChatViewModel &m_viewModel;
};

} // namespace halvane
