#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "HalvaneCore/Agent/PlannedAction.h"
#include "HalvaneCore/Models/FileItem.h"

namespace halvane {

// One row of a plan dry run: a candidate file, the step that took it (its action,
// destination and explanation) and whether execution is to carry it out (isSelected, the
// user's switch) and may carry it out at all (canExecute). A plain value, never stored.
class PlanMatchResult final
{
public:
    // Move rows: executable, selected as given. Trash and review rows: executable unless
    // the item is labelled manual, and selected only when given and executable.
    explicit PlanMatchResult(QUuid id, FileItem item, PlannedAction action, std::optional<QString> destinationFolder,
                             QString explanation, bool isSelected);

    const QUuid &id() const { return m_id; }
    // The candidate as the caller passed it to the dry run.
    const FileItem &item() const { return m_item; }
    PlannedAction action() const { return m_action; }
    // The step's, exactly as it holds it.
    const std::optional<QString> &destinationFolder() const { return m_destinationFolder; }
    const QString &explanation() const { return m_explanation; }
    bool isSelected() const { return m_isSelected; }
    bool canExecute() const { return m_canExecute; }

    // Store what they are given: the construction rule applies only at construction.
    void setSelected(bool selected) { m_isSelected = selected; }
    void setCanExecute(bool canExecute) { m_canExecute = canExecute; }

    friend bool operator==(const PlanMatchResult &, const PlanMatchResult &) = default;

private:
    QUuid m_id;
    FileItem m_item;
    PlannedAction m_action;
    std::optional<QString> m_destinationFolder;
    QString m_explanation;
    bool m_isSelected;
    bool m_canExecute;
};

} // namespace halvane
