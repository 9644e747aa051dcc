/*
 * Maps each JournalAction to and from its stored text through one table. rawValue indexes the
 * table by the enum's integer value, so the rows must follow the enum's declaration order, and a
 * new case needs its row at the same position.
 */
#include "HalvaneCore/Models/JournalAction.h"

#include <array>

namespace halvane::JournalActions {

namespace {

struct Traits
{
    JournalAction action;
    const char *rawValue;
};

constexpr std::array<Traits, 3> traitsTable{{
    {JournalAction::trashed, "trashed"},
    {JournalAction::restored, "restored"},
    {JournalAction::moved, "moved"},
}};

} // namespace

const QList<JournalAction> &allCases()
{
    // Filled once, on first call, in table order.
    static const QList<JournalAction> cases = [] {
        QList<JournalAction> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.action);
        return list;
    }();
    return cases;
}

QString rawValue(JournalAction action)
{
    return QString::fromLatin1(traitsTable[static_cast<std::size_t>(action)].rawValue);
}

std::optional<JournalAction> fromRawValue(const QString &text)
{
    // Exact, case-sensitive comparison against each of the three rows in turn.
    for (const Traits &entry : traitsTable) {
        if (text == QLatin1String(entry.rawValue))
            return entry.action;
    }
    return std::nullopt;
}

} // namespace halvane::JournalActions
