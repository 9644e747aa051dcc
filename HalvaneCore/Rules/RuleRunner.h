#pragma once

#include <QList>
#include <QStringList>

#include "HalvaneCore/Agent/PlanExecutionSummary.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Rules/CleanupRule.h"

namespace halvane {

// Runs cleanup rules over candidate files: the rule engine's executeRules. A scheduled run
// (ScheduleCoordinator::executeScheduledRun) hands its enabled rules, every candidate of the
// managed folders and the managed folders as allowed roots to it, and takes its summary as
// the run's.
//
// Contract: the enabled rules act in the given order on the candidates in the given order;
// each item trashed or moved is first checked against allowedRoots and then journalled,
// all under one new run identifier (the summary's batchId); a failed item is skipped. The
// summary counts the items trashed or moved and adds the sizes of trashed items only.
// Throws only for a failure of the run as a whole; the caller passes it on.
class RuleRunner
{
public:
    virtual ~RuleRunner() = default;

    virtual PlanExecutionSummary executeRules(const QList<CleanupRule> &rulesToRun, const QList<FileItem> &candidates,
                                              const QStringList &allowedRoots) = 0;
};

} // namespace halvane
