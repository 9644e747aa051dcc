/*
 * Runs one organize pass per kept folder. run keeps the given locations that are folders inside
 * the managed folders. organize has the engine analyse the folder and its "Recents", splits the
 * settled items by age, asks topicsFor for topic names and groups the moves by destination in
 * GroupCollector. It then applies them as one journalled batch confined to that folder. hasSettled
 * and age read item dates through ItemFacts against the caller's now. The result counts moves into
 * "Recents" apart from all other moves, using the batch's journal entries.
 */
#include "HalvaneCore/AutoOrganize/AutoOrganizer.h"

#include <algorithm>

#include "HalvaneCore/AutoOrganize/TopicCategorizerFactory.h"
#include "HalvaneCore/AutoOrganize/TopicCategorizing.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Foundation/ScalarOrder.h"
#include "HalvaneCore/Models/JournalEntry.h"
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/FolderNames.h"
#include "HalvaneCore/Platform/ItemFacts.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace halvane {

namespace {

constexpr double secondsPerDay = 86400.0;

// Negative when to lies before from, with millisecond precision.
double secondsBetween(const QDateTime &from, const QDateTime &to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

bool isFolder(const QString &location)
{
    // A link to a folder counts as the folder. A relative path is no location.
    if (!location.startsWith(u'/'))
        return false;
    const std::optional<QString> resolved = FileSystem::resolvedPath(location);
    if (!resolved)
        return false;
    // A location that cannot be resolved or read counts as no folder.
    const std::optional<ItemFacts> facts = ItemFacts::of(*resolved);
    return facts && facts->isDirectory;
}

QList<ProposedMove> allMoves(const QList<OrganizationCategoryGroup> &groups)
{
    QList<ProposedMove> moves;
    for (const OrganizationCategoryGroup &group : groups)
        moves += group.moves();
    return moves;
}

// The last path component is the key shared by topicsFor's list of names and the topic lookup in
// organize. An item in F and one in "Recents" with the same name therefore get the same topic.
QString nameOf(const ProposedMove &move)
{
    return PathText::lastComponent(move.originalURL()).toString();
}

// Groups keyed by destination, so that moves to one folder share one group.
class GroupCollector final
{
public:
    void add(const QString &name, const QString &destination, const ProposedMove &move)
    {
        // The first move added for a destination creates its group with a fresh random identifier
        // and that move's name. Names given with later moves to the same destination are ignored.
        auto group = m_groups.find(destination);
        if (group == m_groups.end())
            group = m_groups.insert(destination, OrganizationCategoryGroup(Identifiers::makeRandom(), name,
                                                                           destination, {}));
        // Moves keep the order in which they were added.
        QList<ProposedMove> moves = group->moves();
        moves.append(move);
        group->setMoves(std::move(moves));
    }

    // In ascending order of name, compared in composed form.
    QList<OrganizationCategoryGroup> sortedGroups() const
    {
        QList<OrganizationCategoryGroup> groups = m_groups.values();
        // QHash values come out in no fixed order, so this sort sets the order of groups handed to
        // applyMoves.
        std::ranges::sort(groups, [](const OrganizationCategoryGroup &first, const OrganizationCategoryGroup &second) {
            return ScalarOrder::less(first.name().normalized(QString::NormalizationForm_C),
                                     second.name().normalized(QString::NormalizationForm_C));
        });
        return groups;
    }

private:
    QHash<QString, OrganizationCategoryGroup> m_groups;
};

} // namespace

const QSet<QString> &AutoOrganizer::inProgressExtensions()
{
    // hasSettled lowercases the item's extension before looking it up, so "Film.PART" is also
    // treated as in progress.
    static const QSet<QString> extensions{QStringLiteral("crdownload"), QStringLiteral("download"),
                                          QStringLiteral("part"),       QStringLiteral("partial"),
                                          QStringLiteral("opdownload"), QStringLiteral("tmp")};
    return extensions;
}

AutoOrganizer::AutoOrganizer(FolderOrganizerEngine &engine, std::shared_ptr<TopicCategorizing> categorizer,
                             UndoJournal &journal, ManagedFolders managedFolders)
    : m_engine(engine)
    , m_categorizer(std::move(categorizer))
    , m_journal(journal)
    , m_managedFolders(std::move(managedFolders))
{
}

AutoOrganizer &AutoOrganizer::shared()
{
    // The categorizer is picked here once; the model becoming available later does not change it.
    static AutoOrganizer organizer(FolderOrganizerEngine::shared(), TopicCategorizerFactory::onDevice(),
                                   UndoJournal::shared(),
                                   [] { return QStringList(FileAccessService::shared().getManagedFolderURLs()); });
    return organizer;
}

AutoOrganizeResult AutoOrganizer::run(const QStringList &folders, int recentsDays, bool useAITopics,
                                      const QDateTime &now)
{
    // Compared with links resolved: a kept folder may be named through a link, and managed
    // folders are stored resolved.
    QStringList managed;
    // The managed roots are resolved once per run, so every folder in the pass is checked against
    // the same list.
    if (m_managedFolders) {
        for (const QString &folder : m_managedFolders())
            managed.append(FileSystem::canonicalPath(folder));
    }
    const auto isManaged = [&](const QString &folder) {
        // With no callback every folder counts as managed; a callback that returns an empty list
        // leaves every folder out.
        if (!m_managedFolders)
            return true;
        const QString resolved = FileSystem::canonicalPath(folder);
        // A folder equal to a managed root, or anywhere below one, passes.
        return std::ranges::any_of(managed, [&](const QString &root) { return PathText::isInsideOrEqual(resolved, root); });
    };
    AutoOrganizeResult total;
    for (const QString &folder : folders) {
        // A folder failing either check adds nothing to the total.
        if (isFolder(folder) && isManaged(folder))
            total += organize(folder, recentsDays, useAITopics, now);
    }
    return total;
}

AutoOrganizeResult AutoOrganizer::organize(const QString &folder, int recentsDays, bool useAITopics,
                                           const QDateTime &now)
{
    // For example, 3 days gives 259200 seconds.
    const double threshold = double(recentsDays) * secondsPerDay;
    const QString recents = PathText::joined(folder, QString(recentsFolderName));
    const QString sortedFolder = PathText::joined(folder, QString(topicsFolderName));
    // A failure shows later: the application creates the folders it moves into itself.
    FileSystem::createFolder(recents);
    FileSystem::createFolder(PathText::joined(folder, QString(keepAsIsFolderName)));

    // The analysis leaves out hidden items, links and the organizer's own folders ("Recents",
    // "Keep As Is", "Sorted", the category folders), so these are never moved or looked into.
    const QList<ProposedMove> topMoves =
        allMoves(m_engine.analyzeFolder(folder, std::nullopt, false, OrganizationStrategy::byCategory));
    // With F as the base, an item leaving "Recents" gets the same category folders in F.
    const QList<ProposedMove> recentsMoves =
        allMoves(m_engine.analyzeFolder(recents, folder, false, OrganizationStrategy::byCategory));

    QList<ProposedMove> toRecents;
    QList<ProposedMove> toSort;
    for (const ProposedMove &move : topMoves) {
        // With 3 days, a settled item last dated 1 day ago goes to "Recents", and one dated 5 days
        // ago goes to sorting. An unsettled item goes nowhere this pass.
        if (hasSettled(move.originalURL(), now))
            (age(move.originalURL(), now) < threshold ? toRecents : toSort).append(move);
    }
    for (const ProposedMove &move : recentsMoves) {
        // Items in "Recents" that are still younger than the threshold, or not yet settled, stay
        // where they are.
        if (hasSettled(move.originalURL(), now) && age(move.originalURL(), now) >= threshold)
            toSort.append(move);
    }

    const QHash<QString, QString> topics = topicsFor(folder, toSort, useAITopics);
    GroupCollector groups;
    for (const ProposedMove &move : std::as_const(toRecents))
        groups.add(QString(recentsFolderName), recents, move);
    for (const ProposedMove &move : std::as_const(toSort)) {
        // A topic applies only when the categorizer returned one for this item's name.
        const auto topic = topics.constFind(nameOf(move));
        if (topic != topics.cend())
            groups.add(QString(topicsFolderName) + u'/' + *topic, PathText::joined(sortedFolder, *topic), move);
        else
            groups.add(move.categoryName(), PathText::parentFolder(move.targetURL()).toString(), move);
    }
    const QList<OrganizationCategoryGroup> sortedGroups = groups.sortedGroups();
    // With nothing to move, no batch is started and the result is zero.
    if (sortedGroups.isEmpty())
        return {};

    std::optional<PlanExecutionSummary> summary;
    try {
        // F is the only allowed root for the batch.
        summary = m_engine.applyMoves(sortedGroups, m_journal, {folder});
    } catch (const Error &) {
        // Nothing of this folder moved; the next folder is still organized.
        return {};
    }
    // When nothing was processed the result is empty, and no batch identifier is reported.
    if (summary->itemsProcessed() <= 0)
        return {};

    // Counted from what the journal holds for the run: an item that vanished by other means
    // during the pass was not moved, and is not reported as moved.
    QSet<QString> recentsSources;
    for (const ProposedMove &move : std::as_const(toRecents))
        recentsSources.insert(move.originalURL());
    qint64 movedToRecents = 0;
    // Entries whose original location was planned for "Recents" count toward Recents; the rest of
    // itemsProcessed counts as sorted. For example, 5 processed with 2 such entries gives 2 and 3.
    for (const JournalEntry &entry : m_journal.getEntries(summary->batchId())) {
        if (recentsSources.contains(entry.originalURL()))
            ++movedToRecents;
    }
    return AutoOrganizeResult(movedToRecents, summary->itemsProcessed() - movedToRecents, {summary->batchId()});
}

QHash<QString, QString> AutoOrganizer::topicsFor(const QString &folder, const QList<ProposedMove> &toSort,
                                                 bool useAITopics)
{
    // The categorizer is not asked when topics are off, there is no categorizer, or nothing is to
    // be sorted.
    if (!useAITopics || !m_categorizer || toSort.isEmpty())
        return {};
    // "Sorted" may not exist yet: no topics then.
    QStringList existing = FolderNames::of(PathText::joined(folder, QString(topicsFolderName))).value_or(QStringList());
    // Hidden names are dropped, and the rest are sorted, so the categorizer gets the existing
    // topics in a fixed order.
    existing.removeIf([](const QString &name) { return name.startsWith(u'.'); });
    std::ranges::sort(existing, [](const QString &first, const QString &second) {
        return ScalarOrder::less(first, second);
    });
    QStringList names;
    names.reserve(toSort.size());
    for (const ProposedMove &move : toSort)
        names.append(nameOf(move));
    // Only item names are sent, so the returned keys are names and organize looks them up with
    // nameOf.
    return m_categorizer->topics(names, existing);
}

bool AutoOrganizer::hasSettled(const QString &item, const QDateTime &now)
{
    const std::optional<QString> extension = FileSystem::splitName(item).extension;
    if (extension && inProgressExtensions().contains(extension->toLower()))
        return false;
    // A date that cannot be read counts as just now: such an item stays where it is.
    const std::optional<ItemFacts> facts = ItemFacts::of(item);
    // For example, an item modified 60 seconds ago is under settleSeconds (120) and stays for a
    // later pass.
    const QDateTime modified = facts && facts->modified ? *facts->modified : now;
    return secondsBetween(modified, now) >= settleSeconds;
}

double AutoOrganizer::age(const QString &item, const QDateTime &now)
{
    const std::optional<ItemFacts> facts = ItemFacts::of(item);
    if (!facts || (!facts->created && !facts->modified))
        return 0;
    // The later of the two dates counts. An item created 10 days ago and modified 2 days ago is 2
    // days old.
    const QDateTime later = !facts->created                     ? *facts->modified
                            : !facts->modified                  ? *facts->created
                            : *facts->created > *facts->modified ? *facts->created
                                                                 : *facts->modified;
    return secondsBetween(later, now);
}

} // namespace halvane
