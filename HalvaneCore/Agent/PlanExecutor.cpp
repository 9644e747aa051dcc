#include "HalvaneCore/Agent/PlanExecutor.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QSet>

#include "HalvaneCore/Agent/PlanTargetFolder.h"
#include "HalvaneCore/Foundation/CalendarDays.h"
#include "HalvaneCore/Foundation/FailureReport.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Safety/PathGate.h"
#include "HalvaneCore/Safety/SecurityError.h"
#include "HalvaneCore/Safety/TrashMover.h"
#include "HalvaneCore/Storage/MoveRun.h"
#include "HalvaneCore/Storage/RemovalRun.h"

namespace halvane {

namespace {

// The text after the last dot of the name; empty without a dot or when the only dot leads.
QString extensionOf(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? QString() : name.sliced(dot + 1).toString();
}

bool isInside(const QString &folder, const QString &target)
{
    if (target.isEmpty())
        return false;
    if (folder == target)
        return true;
    return target == QLatin1String("/") ? folder.startsWith(u'/')
                                        : folder.startsWith(target) && folder.at(target.size()) == u'/';
}

// A kept trash or move row, as execution carries it out.
struct Work
{
    PlannedAction action; // trash or move
    qsizetype row;        // into the rows given
    QString path;
    QString targetFolder; // a move's, checked
    qint64 size;
};

bool hasParentComponent(QStringView path)
{
    for (const QStringView component : path.tokenize(u'/')) {
        if (component == QLatin1String(".."))
            return true;
    }
    return false;
}

// The line the removal and move steps write for an item that failed.
QString failureLine(PlannedAction action, const QString &path, const QString &sentence)
{
    return action == PlannedAction::trash ? RemovalRun::defaultFailureLine(path, sentence)
                                          : QStringLiteral("Failed to move %1: %2").arg(path, sentence);
}

// The folder a move row's item is to go into, checked before anything is made; absent, with
// the refusal's sentence, when the destination may not be used. The destination text comes
// from the plan, perhaps from an online service: it must name an absolute folder ("~"
// expanded through the layout table, so a designed place names its Linux counterpart),
// without ".." components, that the path-safety gate admits, and so must the category
// folder inside it.
std::optional<QString> checkedTargetFolder(const PlanMatchResult &row, const HomeLayout &layout,
                                           const PathGate &gate, QString *refusal)
{
    const QString &text = *row.destinationFolder();
    if (hasParentComponent(text)) {
        *refusal = SecurityError::pathTraversalAttempt(text).description();
        return std::nullopt;
    }
    if (text != QLatin1String("~") && !text.startsWith(QLatin1String("~/")) && !text.startsWith(u'/')) {
        *refusal = QStringLiteral("Operation denied: The destination '%1' is not an absolute folder path.").arg(text);
        return std::nullopt;
    }
    try {
        const QString destination = layout.resolve(text); // "~" expanded, standardized
        gate.validate(destination);
        const QString folder = FileSystem::canonicalPath(destination);
        // The file's own folder, links resolved on both sides: the candidates carry the
        // paths of a walk from the resolved target folder.
        const QString &path = row.item().url();
        if (FileSystem::canonicalPath(PathText::parentFolder(path).toString()) != folder)
            return folder;
        const QString name = PathText::lastComponent(path).toString();
        const QString target = PathText::joined(
            folder, FolderOrganizerEngine::defaultCategoryNameForExtension(extensionOf(name).toLower(), name));
        gate.validate(target);
        return target;
    } catch (const SecurityError &error) {
        *refusal = error.description();
        return std::nullopt;
    }
}

} // namespace

PlanExecutor::PlanExecutor(TrashMover &trashMover, Clock &clock)
    : m_trashMover(trashMover)
    , m_clock(clock)
{
}

PlanExecutor &PlanExecutor::shared()
{
    static PlanExecutor executor(TrashMover::shared());
    return executor;
}

bool PlanExecutor::matches(const FileItem &file, const CleaningFilter &filter, const QDateTime &referenceTime)
{
    if (const auto &categories = filter.categories(); categories && !categories->isEmpty()
                                                      && !categories->contains(file.category()))
        return false;
    const QStringView name = PathText::lastComponent(file.url());
    if (const auto &extensions = filter.extensions(); extensions && !extensions->isEmpty()) {
        const QString extension = extensionOf(name).toLower();
        bool listed = false;
        for (const QString &entry : *extensions)
            listed = listed || entry.toLower() == extension;
        if (!listed)
            return false;
    }
    if (const auto &days = filter.minimumAgeDays();
        days && CalendarDays::wholeDays(file.lastModifiedDate(), referenceTime).value_or(0) < *days)
        return false;
    if (const auto &bytes = filter.minimumSizeBytes(); bytes && file.fileSize() < *bytes)
        return false;
    if (const auto &part = filter.nameContains();
        part && !part->isEmpty() && !name.contains(*part, Qt::CaseInsensitive))
        return false;
    return true;
}

QList<PlanMatchResult> PlanExecutor::dryRun(const CleaningPlan &plan, const QList<FileItem> &candidates)
{
    const std::lock_guard lock(m_mutex);
    const QDateTime referenceTime = m_clock.now();
    QList<PlanMatchResult> rows;
    if (plan.steps().isEmpty() || candidates.isEmpty())
        return rows;

    std::vector<QString> targets;
    targets.reserve(plan.steps().size());
    for (const CleaningPlanStep &step : plan.steps())
        targets.push_back(PlanTargetFolder::resolve(step.targetFolder()));

    for (const FileItem &candidate : candidates) {
        // Read once per candidate, and only when a step asks.
        std::optional<QString> folder;
        std::optional<bool> isPlainFile;
        for (qsizetype index = 0; index < plan.steps().size(); ++index) {
            const CleaningPlanStep &step = plan.steps().at(index);
            if (!folder)
                folder = FileSystem::canonicalPath(PathText::parentFolder(candidate.url()).toString());
            if (step.action() == PlannedAction::move) {
                if (!isPlainFile)
                    isPlainFile = FileSystem::isRegularFile(candidate.url());
                if (!*isPlainFile || *folder != targets[index])
                    continue;
            } else if (!isInside(*folder, targets[index])) {
                // A candidate gathered for another step's folder is not this step's to take.
                continue;
            }
            if (!matches(candidate, step.filter(), referenceTime))
                continue;
            const bool preselected = step.action() == PlannedAction::move || candidate.riskLabel() == RiskLabel::safe;
            rows.append(PlanMatchResult(Identifiers::makeRandom(), candidate, step.action(), step.destinationFolder(),
                                        step.explanation(), preselected));
            break;
        }
    }
    return rows;
}

PlanExecutionSummary PlanExecutor::execute(const QList<PlanMatchResult> &matches, UndoJournal &journal,
                                           const QStringList &allowedRoots)
{
    return executeWithReport(matches, journal, allowedRoots).summary;
}

PlanExecutor::Execution PlanExecutor::executeWithReport(const QList<PlanMatchResult> &matches, UndoJournal &journal,
                                                        const QStringList &allowedRoots)
{
    const QUuid runId = Identifiers::makeRandom();
    const PathGate gate(PathGate::canonicalizeRoots(allowedRoots));
    const HomeLayout layout = HomeLayout::current();
    QList<SkippedRow> skipped;
    const auto skip = [&](const Work &work, const QString &message, bool isRefusal) {
        FailureReport::printLine(failureLine(work.action, work.path, message));
        skipped.append(SkippedRow{work.row, work.path, message, isRefusal});
    };

    // The rows to carry out, each checked; a second row for the same item is dropped.
    std::vector<Work> works;
    QSet<QString> taken;
    for (qsizetype index = 0; index < matches.size(); ++index) {
        const PlanMatchResult &row = matches.at(index);
        if (!row.isSelected() || !row.canExecute() || row.action() == PlannedAction::review)
            continue;
        Work work{row.action(), index, row.item().url(), QString(), row.item().fileSize()};
        if (taken.contains(work.path))
            continue;
        try {
            gate.validate(work.path);
        } catch (const SecurityError &error) {
            skip(work, error.description(), true);
            continue;
        }
        if (work.action == PlannedAction::move) {
            if (!row.destinationFolder()) {
                skip(work, QStringLiteral("The plan names no destination folder for it."), false);
                continue;
            }
            QString refusal;
            const std::optional<QString> target = checkedTargetFolder(row, layout, gate, &refusal);
            if (!target) {
                skip(work, refusal, true);
                continue;
            }
            work.targetFolder = *target;
        }
        taken.insert(work.path);
        works.push_back(std::move(work));
    }

    // A folder goes to the Trash whole only when every row inside it is a kept trash row:
    // then those rows go with it. Otherwise trashing it would take what the user left out
    // (or what is to be moved), so it stays, and the rows inside it are carried out alone.
    std::vector<std::pair<QString, qsizetype>> rowPaths; // every row, sorted by path
    rowPaths.reserve(matches.size());
    for (qsizetype index = 0; index < matches.size(); ++index)
        rowPaths.emplace_back(matches.at(index).item().url(), index);
    std::ranges::sort(rowPaths);
    QSet<QString> keptTrashPaths;
    for (const Work &work : works) {
        if (work.action == PlannedAction::trash)
            keptTrashPaths.insert(work.path);
    }
    QSet<QString> wholeFolders;
    QSet<qsizetype> leftOutFolders; // works' rows
    for (Work &work : works) {
        if (work.action != PlannedAction::trash)
            continue;
        // Paths below work.path sort between "path/" and "path0" ('0' follows '/').
        const auto first = std::ranges::lower_bound(rowPaths, std::pair(work.path + u'/', qsizetype(0)));
        const auto last = std::ranges::lower_bound(rowPaths, std::pair(work.path + u'0', qsizetype(0)));
        if (first == last)
            continue;
        if (!std::all_of(first, last, [&](const auto &inside) { return keptTrashPaths.contains(inside.first); })) {
            leftOutFolders.insert(work.row);
            continue;
        }
        wholeFolders.insert(work.path);
        const QString *previous = nullptr;
        for (auto inside = first; inside != last; ++inside) {
            if (!previous || *previous != inside->first)
                work.size += matches.at(inside->second).item().fileSize();
            previous = &inside->first;
        }
    }
    const auto isCarriedAlong = [&wholeFolders](const QString &path) {
        QStringView folder = PathText::parentFolder(path);
        while (true) {
            if (wholeFolders.contains(folder.toString()))
                return true;
            if (folder == u"/" || folder.isEmpty())
                return false;
            folder = PathText::parentFolder(folder);
        }
    };
    std::vector<Work> carriedOut;
    for (Work &work : works) {
        if (!wholeFolders.isEmpty() && isCarriedAlong(work.path))
            continue;
        if (leftOutFolders.contains(work.row)) {
            skip(work, QStringLiteral("It holds items that are not to go to the Trash with it; "
                                      "the items chosen inside it go one by one."),
                 false);
            continue;
        }
        carriedOut.push_back(std::move(work));
    }

    // In row order; each stretch of trash rows or of move rows is one call of its step,
    // all under the one run.
    const RemovalRun removal(
        [this](const QString &path, const std::optional<QStringList> &roots) {
            return m_trashMover.moveToTrash(path, roots);
        },
        journal, m_clock);
    const MoveRun mover(journal, m_clock);
    qint64 itemsProcessed = 0;
    qint64 bytesReclaimed = 0;
    for (std::size_t begin = 0; begin < carriedOut.size();) {
        std::size_t end = begin;
        while (end < carriedOut.size() && carriedOut[end].action == carriedOut[begin].action)
            ++end;
        if (carriedOut[begin].action == PlannedAction::trash) {
            QList<RemovalRun::Item> items;
            for (std::size_t index = begin; index < end; ++index)
                items.append(RemovalRun::Item{carriedOut[index].path, carriedOut[index].size});
            const RemovalRun::Result result = removal.trash(items, allowedRoots, {}, runId);
            itemsProcessed += result.moved.size();
            bytesReclaimed += result.movedBytes;
            for (const RemovalRun::Failure &failure : result.failures)
                skipped.append(SkippedRow{carriedOut[begin + failure.index].row, failure.path, failure.message, false});
        } else {
            QList<MoveRun::Item> items;
            for (std::size_t index = begin; index < end; ++index) {
                const Work &work = carriedOut[index];
                items.append(MoveRun::Item{work.path, work.targetFolder, PathText::lastComponent(work.path).toString(),
                                           work.size});
            }
            // Moved bytes are not reclaimed: only trashed items count.
            const MoveRun::Result result = mover.move(items, allowedRoots, {}, runId);
            itemsProcessed += result.moved.size();
            for (const MoveRun::Failure &failure : result.failures)
                skipped.append(SkippedRow{carriedOut[begin + failure.index].row, failure.path, failure.message,
                                          failure.isRejection});
            for (const MoveRun::Skipped &notMoved : result.skipped) {
                const Work &work = carriedOut[begin + notMoved.index];
                skipped.append(SkippedRow{work.row, work.path,
                                          notMoved.reason == MoveRun::SkipReason::sourceGone
                                              ? QStringLiteral("Nothing is there any more.")
                                              : QStringLiteral("It already lies in its destination folder."),
                                          false});
            }
        }
        begin = end;
    }
    std::ranges::stable_sort(skipped, {}, &SkippedRow::index);
    return Execution{PlanExecutionSummary(runId, itemsProcessed, bytesReclaimed, m_clock.now()), std::move(skipped)};
}

} // namespace halvane
