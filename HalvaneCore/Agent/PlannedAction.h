#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// What a plan step does with every file it takes. The raw value is the case name.
enum class PlannedAction {
    trash,  // moved to the Trash
    review, // only listed; nothing is moved
    move,   // moved into the step's destination folder
};

namespace PlannedActions {

const QList<PlannedAction> &allCases();
QString rawValue(PlannedAction action);
// Exactly "trash", "review" or "move"; any other text (also "Trash") is none.
std::optional<PlannedAction> fromRawValue(const QString &rawValue);

} // namespace PlannedActions

inline size_t qHash(PlannedAction action, size_t seed = 0) noexcept
{
    return ::qHash(PlannedActions::rawValue(action), seed);
}

} // namespace halvane
