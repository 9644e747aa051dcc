#pragma once

#include <mutex>

#include <QDateTime>
#include <QList>

#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Agent/PlanMatchResult.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Platform/Clock.h"

namespace halvane {

class TrashMover;

// Turns a cleaning plan into concrete work. The dry run decides, for each candidate file,
// which step of the plan takes it; it moves, creates and deletes nothing, and from the disk
// reads only the type of each file a move step looks at and the links in the folder paths
// it compares. Execution of the rows is to come; it will move through the trash mover.
// Calls are serialized by the executor's own lock.
class PlanExecutor final
{
public:
    explicit PlanExecutor(TrashMover &trashMover, const Clock &clock = Clock::system());
    PlanExecutor(const PlanExecutor &) = delete;
    PlanExecutor &operator=(const PlanExecutor &) = delete;

    // Over the shared trash mover; created on first use.
    static PlanExecutor &shared();

    // One row per candidate that a step takes, in candidate order; the first step in plan
    // order that takes a candidate decides its row. A step takes only what lies inside its
    // target folder (PlanTargetFolder): a move step only regular files, not links, directly
    // in it; a trash or review step anything at any depth below it. Then its filter must
    // hold, ages counted to one reference time read at the start. Rows start selected for
    // move steps, and for trash and review steps only when the item is labelled safe; a
    // manual item under a trash or review step can never be executed. Never throws.
    QList<PlanMatchResult> dryRun(const CleaningPlan &plan, const QList<FileItem> &candidates);

    // Whether the file meets every criterion the filter holds: category, extension (lower
    // case, text after the name's last dot), whole days since its modification, size, and
    // a part of its name (letter case ignored). An empty list or text does not constrain.
    static bool matches(const FileItem &file, const CleaningFilter &filter, const QDateTime &referenceTime);

private:
    [[maybe_unused]] TrashMover &m_trashMover; // execution's
    const Clock &m_clock;
    std::mutex m_mutex;
};

} // namespace halvane
