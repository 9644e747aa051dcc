/*
 * Validates a cleaning plan and holds the list of protected folders. validate runs its checks in a
 * fixed order and throws at the first failure. Each step check uses the trimmed target.
 * isProtected compares that target to the list both with links resolved and as written, and
 * holdsCriterion decides whether a filter constrains anything at all.
 */
#include "HalvaneCore/Agent/CleaningPlanSchema.h"

#include <QDir>

#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Platform/FileSystem.h"

namespace halvane {

namespace {

bool isProtected(const QString &trimmedTarget)
{
    const QStringList &protectedFolders = CleaningPlanSchema::protectedTargetFolders();
    // The links resolved, as the rule is written; and the path as written, standardized,
    // because on merged-/usr systems "/bin" is a link to "/usr/bin" and would slip past.
    if (protectedFolders.contains(FileSystem::canonicalPath(trimmedTarget)))
        return true;
    // Only an absolute path is cleaned and compared here. cleanPath turns "/usr/" or "/usr/./"
    // into "/usr". A relative target is checked only through the canonical path above.
    return QDir::isAbsolutePath(trimmedTarget) && protectedFolders.contains(QDir::cleanPath(trimmedTarget));
}

bool holdsCriterion(const CleaningFilter &filter)
{
    // An empty list or empty name text counts as no criterion. A present age or size counts even
    // when it is zero, so a filter holding only minimumAgeDays 0 passes.
    return (filter.categories() && !filter.categories()->isEmpty())
           || (filter.extensions() && !filter.extensions()->isEmpty()) || filter.minimumAgeDays().has_value()
           || filter.minimumSizeBytes().has_value() || (filter.nameContains() && !filter.nameContains()->isEmpty());
}

} // namespace

const QStringList &CleaningPlanSchema::protectedTargetFolders()
{
    static const QStringList folders{
        QStringLiteral("/"),    QStringLiteral("/System"), QStringLiteral("/Library"),
        QStringLiteral("/usr"), QStringLiteral("/bin"),    QStringLiteral("/private"),
    };
    return folders;
}

void CleaningPlanSchema::validate(const CleaningPlan &plan)
{
    if (plan.userGoal().trimmed().isEmpty())
        throw ValidationError::emptyGoal();
    if (plan.steps().isEmpty())
        throw ValidationError::emptySteps();
    for (const CleaningPlanStep &step : plan.steps()) {
        const QString target = step.targetFolder().trimmed();
        if (target.isEmpty())
            throw ValidationError::missingTargetFolder();
        // The error carries the trimmed target as written, not the resolved path.
        if (isProtected(target))
            throw ValidationError::protectedTargetFolder(target);
        if (step.action() == PlannedAction::move
            && (!step.destinationFolder() || step.destinationFolder()->trimmed().isEmpty()))
            throw ValidationError::invalidDestinationFolder();
        if (!holdsCriterion(step.filter()))
            throw ValidationError::invalidFilterCriteria();
    }
}

} // namespace halvane
