#pragma once

#include <mutex>

#include <QString>
#include <QStringList>

#include <QDateTime>
#include <QList>

#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Agent/PlanExecutionSummary.h"
#include "HalvaneCore/Agent/PlanMatchResult.h"
#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Platform/Clock.h"

namespace halvane {

class TrashMover;
class UndoJournal;

// Turns a cleaning plan into concrete work. The dry run decides, for each candidate file,
// which step of the plan takes it; it moves, creates and deletes nothing, and from the disk
// reads only the type of each file a move step looks at and the links in the folder paths
// it compares. Execution carries out the rows the user kept: trash rows through the one
// removal step (RemovalRun, over the executor's trash mover), move rows through the one
// journaled-move step (MoveRun), both under one run identifier, so that the history puts
// the whole plan back as one run.
//
// Dry runs are serialized by the executor's own lock. Execution takes no lock of the
// executor's: it keeps its state within the call and calls the trash mover and the
// journal, which serialize themselves (no lock is held across another instance's call).
class PlanExecutor final
{
public:
    // A kept row that execution did not carry out, and why.
    struct SkippedRow
    {
        qsizetype index; // into the rows given
        QString path;    // the row item's
        QString message; // the reason's own sentence
        bool isRefusal;  // refused by the path-safety rules: nothing was touched for it
    };
    struct Execution
    {
        PlanExecutionSummary summary;
        QList<SkippedRow> skipped; // in row order
    };

    explicit PlanExecutor(TrashMover &trashMover, Clock &clock = Clock::system());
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

    // Carries out the rows that are both selected and executable, in row order, under one
    // new run identifier; review rows are left alone. Every kept row's item must pass the
    // path-safety gate against allowedRoots (the managed folders; an empty list admits
    // nothing). A trash row goes to the Trash; a move row goes into its destination, or,
    // when the destination is the folder the file lies in, into the category folder
    // (FolderOrganizerEngine::defaultCategoryNameForExtension) inside it, under a free name
    // ("name (N).ext") and never replacing anything.
    //
    // A destination comes from the plan, perhaps from an online service, so it is checked
    // before anything is made: "~" is expanded through the home layout table (a designed
    // place names its Linux counterpart), the result must be an absolute path without ".."
    // components, and the destination and its category folder must pass the path-safety
    // gate (the home folder itself, protected places and anything outside the allowed
    // folders are refused). A refused row moves and creates nothing.
    //
    // A trash row for a folder takes the rows inside it along when every row inside it is a
    // kept trash row (they are not tried again, and their sizes count with it); when the
    // user left a row inside it out, or it holds a row to move or to review, the folder is
    // not trashed and the rows inside it are carried out one by one. A second row for an
    // item already carried out is dropped.
    //
    // Each item carried out is journalled (trashed or moved) under the run; the summary
    // counts them and adds the sizes of the trashed ones (a file's size as it went to the
    // Trash). A row that is refused or fails is skipped, not counted, written to standard
    // output as one line (as the removal and move steps word it) and listed in skipped.
    // Never throws.
    Execution executeWithReport(const QList<PlanMatchResult> &matches, UndoJournal &journal,
                                const QStringList &allowedRoots);
    // The same, its summary only.
    PlanExecutionSummary execute(const QList<PlanMatchResult> &matches, UndoJournal &journal,
                                 const QStringList &allowedRoots);

private:
    TrashMover &m_trashMover;
    Clock &m_clock;
    std::mutex m_mutex;
};

} // namespace halvane
