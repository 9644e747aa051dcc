/*
 * Converts plan actions to and from their raw text, using one shared table of pairs.
 */
#include "HalvaneCore/Agent/PlannedAction.h"

#include <array>

namespace halvane::PlannedActions {

namespace {

// rawValue indexes this table by the enum's integer value (trash 0, review 1, move 2), so the
// entries must stay in declaration order.
constexpr std::array<std::pair<PlannedAction, const char *>, 3> rawValues{{
    {PlannedAction::trash, "trash"},
    {PlannedAction::review, "review"},
    {PlannedAction::move, "move"},
}};

} // namespace

const QList<PlannedAction> &allCases()
{
    static const QList<PlannedAction> cases{PlannedAction::trash, PlannedAction::review, PlannedAction::move};
    return cases;
}

QString rawValue(PlannedAction action)
{
    return QString::fromLatin1(rawValues[static_cast<std::size_t>(action)].second);
}

std::optional<PlannedAction> fromRawValue(const QString &text)
{
    // Linear scan with an exact, case-sensitive comparison against each raw text.
    for (const auto &[action, raw] : rawValues) {
        if (text == QLatin1String(raw))
            return action;
    }
    return std::nullopt;
}

} // namespace halvane::PlannedActions
