#pragma once

#include <QStringList>

#include "HalvaneCore/Agent/CleaningPlanValidationError.h"

namespace halvane {

class CleaningPlan;

// The gate a cleaning plan passes before it is handed on. Rules without state; safe on any
// thread. It reads the disk only to resolve links in target folders.
//
// Checks, in order, the first failure deciding: a goal left empty by trimming; no steps;
// then per step in plan order: a target left empty by trimming; a target naming one of the
// protected folders; a move step without a destination left after trimming; a filter
// without any criterion. It does not check that folders exist or lie in managed folders:
// execution checks every path again.
class CleaningPlanSchema final
{
public:
    using ValidationError = CleaningPlanValidationError;

    CleaningPlanSchema() = delete;

    // Compared as whole paths: a folder inside one of them passes.
    static const QStringList &protectedTargetFolders();

    // Throws ValidationError.
    static void validate(const CleaningPlan &plan);
};

} // namespace halvane
