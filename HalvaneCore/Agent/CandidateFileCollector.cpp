/*
 * Chooses folders from a plan and lists their entries as classified, risk-labelled FileItems.
 * foldersToWalk decides where to look, and collect walks each folder's enumerator in turn, taking
 * at most cap entries from each folder.
 */
#include "HalvaneCore/Agent/CandidateFileCollector.h"

#include "HalvaneCore/Agent/CleaningPlan.h"
#include "HalvaneCore/Agent/PlanTargetFolder.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Platform/DirectoryEnumerator.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Scanner/CategoryClassifier.h"
#include "HalvaneCore/Scanner/RiskEvaluator.h"

namespace halvane {

QStringList CandidateFileCollector::foldersToWalk(const CleaningPlan &plan, const QList<QString> &managedFolders)
{
    // A plan without steps walks every managed folder. Otherwise each step adds its resolved
    // folder and duplicates are kept, so two steps aimed at the same folder walk it twice.
    if (plan.steps().isEmpty())
        return managedFolders;
    QStringList folders;
    for (const CleaningPlanStep &step : plan.steps())
        folders.append(PlanTargetFolder::resolve(step.targetFolder()));
    return folders;
}

QList<FileItem> CandidateFileCollector::collect(const QStringList &folders, qsizetype cap, const Clock &clock)
{
    // Made once: the layout reads the environment and the user's folder settings.
    const HomeLayout layout = HomeLayout::current();
    QList<FileItem> candidates;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue; // names nothing; never the current folder
        DirectoryEnumerator enumerator(folder);
        // A folder that cannot be opened is skipped without any error.
        if (!enumerator.isOpen())
            continue;
        qsizetype taken = 0;
        // The cap applies per folder, not in total: three folders with a cap of 100 can give up to
        // 300 items.
        while (taken < cap) {
            const std::optional<DirectoryEnumerator::Entry> entry = enumerator.next();
            if (!entry)
                break;
            ++taken;
            const QDateTime readAt = clock.now();
            // Directories and entries whose facts could not be read get size 0. A missing
            // modification date falls back to the time of the read.
            const bool hasSize = entry->factsRead && !entry->isDirectory;
            const qint64 size = hasSize ? entry->size : 0;
            const QDateTime modified = entry->factsRead && entry->modified ? *entry->modified : readAt;
            const ScanCategory category = CategoryClassifier::classify(entry->path, size, modified, std::nullopt, layout);
            // readAt serves as "now" for the risk check, so a file is judged by its age at the
            // moment it was read.
            const RiskLabel risk =
                RiskEvaluator::evaluateRisk(category, entry->path, size, modified, std::nullopt, readAt);
            // Each item gets a new random identifier. The clock is read again here, so this time
            // can be slightly later than readAt.
            candidates.append(FileItem(Identifiers::makeRandom(), entry->path, std::nullopt, size, clock.now(),
                                       modified, std::nullopt, category, risk, std::nullopt, false));
        }
    }
    return candidates;
}

} // namespace halvane
