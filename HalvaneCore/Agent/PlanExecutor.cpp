#include "HalvaneCore/Agent/PlanExecutor.h"

#include <optional>
#include <vector>

#include "HalvaneCore/Agent/PlanTargetFolder.h"
#include "HalvaneCore/Foundation/CalendarDays.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Safety/TrashMover.h"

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

} // namespace

PlanExecutor::PlanExecutor(TrashMover &trashMover, const Clock &clock)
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

} // namespace halvane
