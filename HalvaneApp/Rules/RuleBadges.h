#pragma once

#include <QList>
#include <QString>

#include "HalvaneCore/Rules/RuleAction.h"
#include "HalvaneCore/Rules/RuleTrigger.h"

namespace halvane {

// The words a rule card sums its rule up in: a badge for each of the trigger's folder,
// minimum age, extensions and minimum size that is present (in that order; categories and a
// name part are not shown), and one for the action. Texts are shown as built, never looked
// up as keys.
class RuleBadges final
{
public:
    RuleBadges() = delete;

    struct Badge
    {
        QString text;
        QString symbol;

        friend bool operator==(const Badge &, const Badge &) = default;
    };

    // Folder as stored ("folder"), "> N days" ("calendar"), the extensions joined with ", "
    // ("doc"), "> " and the byte count ("scalemass"). A present empty or zero value still
    // gives its badge.
    static QList<Badge> triggerBadges(const RuleTrigger &trigger);
    // "Move to " and the folder as stored ("arrow.right.circle"), "Trash" ("trash"),
    // "Review" ("eye").
    static Badge actionBadge(const RuleAction &action);
};

} // namespace halvane
