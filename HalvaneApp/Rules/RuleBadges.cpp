/*
 * Turns a rule's trigger and action into the short text-and-symbol badges that a rule card draws.
 * The card delegate calls both functions once to lay a card out and again to paint it, so the same
 * rule must always give the same list.
 */
#include "HalvaneApp/Rules/RuleBadges.h"

#include "HalvaneCore/Foundation/ByteCountFormatter.h"

namespace halvane {

QList<RuleBadges::Badge> RuleBadges::triggerBadges(const RuleTrigger &trigger)
{
    QList<Badge> badges;
    if (trigger.folderPath())
        badges.append({*trigger.folderPath(), QStringLiteral("folder")});
    // Plain digits in every locale, and "days" for every number.
    if (trigger.minimumAgeDays())
        badges.append({QStringLiteral("> ") + QString::number(*trigger.minimumAgeDays()) + QStringLiteral(" days"),
                       QStringLiteral("calendar")});
    if (trigger.fileExtensions())
        badges.append({trigger.fileExtensions()->join(QStringLiteral(", ")), QStringLiteral("doc")});
    // The size goes through the shared byte-count formatter, so its units come from that
    // formatter, while the age badge above always uses the fixed word "days".
    if (trigger.minimumSizeBytes())
        badges.append({QStringLiteral("> ") + formattedByteCount(*trigger.minimumSizeBytes()),
                       QStringLiteral("scalemass")});
    return badges;
}

RuleBadges::Badge RuleBadges::actionBadge(const RuleAction &action)
{
    switch (action.kind()) {
    case RuleAction::Kind::moveToFolder:
        return {QStringLiteral("Move to ") + action.path(), QStringLiteral("arrow.right.circle")};
    case RuleAction::Kind::moveToTrash:
        return {QStringLiteral("Trash"), QStringLiteral("trash")};
    case RuleAction::Kind::reviewOnly:
        break;
    }
    // Review-only, and any value the switch does not list, falls through to the Review badge.
    return {QStringLiteral("Review"), QStringLiteral("eye")};
}

} // namespace halvane
