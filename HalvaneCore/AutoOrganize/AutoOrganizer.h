#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "HalvaneCore/AutoOrganize/AutoOrganizeResult.h"

namespace halvane {

class FolderOrganizerEngine;
class ProposedMove;
class TopicCategorizing;
class UndoJournal;

// Keeps chosen folders in order without the user taking part. One pass over a kept folder F
// moves the items of F younger than the given days into F/"Recents"; the items in "Recents"
// that have reached that age, and older items of F that never went through "Recents", go
// on into a topic folder under F/"Sorted" when the categorizer names a topic for them, or
// else into the category folder the folder organizer proposes for them inside F.
// F/"Keep As Is" is never looked into. Items still being written (downloads in progress,
// changed in the last settleSeconds) are left for a later pass.
//
// Nothing is kept between passes: every decision is taken from what F and F/"Recents" hold
// at the time. Every move goes through the organizer engine's application of moves with F
// alone as the allowed folder, so each is checked by the path-safety rules, nothing leaves
// F, and the moves of one folder are journalled under one run that can be moved back.
//
// Passes keep only folders the user manages: given the managed folders, a kept folder that
// is not one of them and lies in none is passed over, so taking a folder out of the managed
// folders stops the passes there too.
//
// Holds nothing that changes: passes may run on any thread, and the callers start one pass
// at a time (two passes over one folder at once would race for the same items).
class AutoOrganizer final
{
public:
    static constexpr QLatin1StringView recentsFolderName{"Recents"};
    static constexpr QLatin1StringView keepAsIsFolderName{"Keep As Is"};
    static constexpr QLatin1StringView topicsFolderName{"Sorted"};
    // An item whose content changed less than this long ago is left for a later pass.
    static constexpr double settleSeconds = 120.0;
    // Extensions (lower case) of items still being written.
    static const QSet<QString> &inProgressExtensions();

    // The folders a pass may keep in order, asked at the start of every pass.
    using ManagedFolders = std::function<QStringList()>;

    // categorizer: names topic folders; none means no topics. Without managedFolders no
    // kept folder is left out for lying outside them.
    explicit AutoOrganizer(FolderOrganizerEngine &engine, std::shared_ptr<TopicCategorizing> categorizer,
                           UndoJournal &journal, ManagedFolders managedFolders = {});
    AutoOrganizer(const AutoOrganizer &) = delete;
    AutoOrganizer &operator=(const AutoOrganizer &) = delete;

    // Over the shared engine and journal, with the on-device categorizer when the model is
    // available at that moment (the choice is not looked at again), confined to the managed
    // folders of the shared folder-access service; created on first use.
    static AutoOrganizer &shared();

    // One pass over every location that is a folder (a link to one counts) and lies in the
    // managed folders, one after another in the given order, a folder listed twice passed
    // over twice; the sum of their results. Anything else is passed over. Never fails.
    AutoOrganizeResult run(const QStringList &folders, int recentsDays, bool useAITopics, const QDateTime &now);

private:
    // One pass over one folder.
    AutoOrganizeResult organize(const QString &folder, int recentsDays, bool useAITopics, const QDateTime &now);
    // Where the topics of the items to sort come from; empty when none is to be asked.
    QHash<QString, QString> topicsFor(const QString &folder, const QList<ProposedMove> &toSort, bool useAITopics);
    // Not a download in progress, and not changed in the last settleSeconds.
    static bool hasSettled(const QString &item, const QDateTime &now);
    // Seconds since the later of the item's creation and modification; 0 when neither can
    // be read, negative for a date in the future.
    static double age(const QString &item, const QDateTime &now);

    FolderOrganizerEngine &m_engine;
    std::shared_ptr<TopicCategorizing> m_categorizer;
    UndoJournal &m_journal;
    ManagedFolders m_managedFolders;
};

} // namespace halvane
