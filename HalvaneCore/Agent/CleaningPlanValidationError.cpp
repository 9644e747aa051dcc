/*
 * Builds the errors that CleaningPlanSchema::validate throws and renders them as English text.
 * Each factory sets exactly one Kind. Only protectedTargetFolder stores a path; the others leave
 * it empty. That is why two errors of any other kind always compare equal under the kind-and-path
 * comparison.
 */
#include "HalvaneCore/Agent/CleaningPlanValidationError.h"

namespace halvane {

CleaningPlanValidationError::CleaningPlanValidationError(Kind kind, QString path)
    : m_kind(kind)
    , m_path(std::move(path))
{
}

CleaningPlanValidationError CleaningPlanValidationError::emptyGoal()
{
    return CleaningPlanValidationError(Kind::emptyGoal);
}

CleaningPlanValidationError CleaningPlanValidationError::emptySteps()
{
    return CleaningPlanValidationError(Kind::emptySteps);
}

CleaningPlanValidationError CleaningPlanValidationError::missingTargetFolder()
{
    return CleaningPlanValidationError(Kind::missingTargetFolder);
}

CleaningPlanValidationError CleaningPlanValidationError::protectedTargetFolder(QString path)
{
    return CleaningPlanValidationError(Kind::protectedTargetFolder, std::move(path));
}

CleaningPlanValidationError CleaningPlanValidationError::invalidDestinationFolder()
{
    return CleaningPlanValidationError(Kind::invalidDestinationFolder);
}

CleaningPlanValidationError CleaningPlanValidationError::invalidFilterCriteria()
{
    return CleaningPlanValidationError(Kind::invalidFilterCriteria);
}

QString CleaningPlanValidationError::description() const
{
    switch (m_kind) {
    case Kind::emptyGoal:
        return QStringLiteral("The plan user goal cannot be empty.");
    case Kind::emptySteps:
        return QStringLiteral("The cleaning plan must contain at least one step.");
    case Kind::missingTargetFolder:
        return QStringLiteral("Every plan step must declare a target folder.");
    case Kind::protectedTargetFolder:
        // The path is appended as validate passed it. For example, a target of "  /usr " is
        // reported as "Target folder is protected and prohibited: /usr".
        return QStringLiteral("Target folder is protected and prohibited: ") + m_path;
    case Kind::invalidDestinationFolder:
        return QStringLiteral("Move actions must declare a valid non-empty destination folder.");
    case Kind::invalidFilterCriteria:
        return QStringLiteral("Filter criteria must specify at least one filter attribute.");
    }
    // Reached only when m_kind holds a value outside the listed cases, and then gives an empty
    // text.
    return {};
}

} // namespace halvane
