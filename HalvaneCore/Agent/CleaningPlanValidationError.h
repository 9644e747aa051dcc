#pragma once

#include "HalvaneCore/Foundation/Error.h"

namespace halvane {

// Why a cleaning plan failed validation (CleaningPlanSchema::ValidationError). The cases
// are listed in the order in which the checks can raise them; equal when the case and, for
// protectedTargetFolder, the path text are equal. English only, never looked up by key.
class CleaningPlanValidationError final : public Error
{
public:
    enum class Kind {
        emptyGoal,
        emptySteps,
        missingTargetFolder,
        protectedTargetFolder, // payload: the target text as written, trimmed
        invalidDestinationFolder,
        invalidFilterCriteria,
    };

    static CleaningPlanValidationError emptyGoal();
    static CleaningPlanValidationError emptySteps();
    static CleaningPlanValidationError missingTargetFolder();
    static CleaningPlanValidationError protectedTargetFolder(QString path);
    static CleaningPlanValidationError invalidDestinationFolder();
    static CleaningPlanValidationError invalidFilterCriteria();

    Kind kind() const { return m_kind; }
    const QString &path() const { return m_path; }
    QString description() const override;

    friend bool operator==(const CleaningPlanValidationError &a, const CleaningPlanValidationError &b)
    {
        return a.m_kind == b.m_kind && a.m_path == b.m_path;
    }

private:
    explicit CleaningPlanValidationError(Kind kind, QString path = {});

    Kind m_kind;
    QString m_path;
};

} // namespace halvane
