#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <stop_token>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "HalvaneCore/Platform/FileSystem.h"

namespace halvane {

class Clock;
class PathGate;
class UndoJournal;

// The one step that moves items into folders, for every mover that sorts (the organizer, the
// auto-organizer, plans and rules): the sibling of RemovalRun. It moves a list of items, one
// after another, under one run identifier, records each item that moved in the undo journal
// (action moved) and folds the journal once at the end. An item that fails is written to
// standard output ("Failed to move <path>: <sentence>") and the run goes on with the next;
// a stop request is honoured between items.
//
// Every item passes the path-safety gate against the caller's allowed folders twice: its
// source and its destination folder by path (the destination before anything is created),
// then both again as opened, without following links, just before the rename. Nothing is
// ever replaced: on a clash the item takes the first free "name (N).ext". A destination
// folder is created only along its canonical path and never through a link. The folders a
// run made are recorded with it, so that restoring the run takes them away again once
// they are empty.
class MoveRun final
{
public:
    struct Item
    {
        QString path;              // where the item is now
        QString destinationFolder; // where it is to go; created with its parents when missing
        QString name;              // the name wanted there: one component, no "/"
        qint64 size = 0;           // as the caller knows it; journalled and added to the bytes
    };
    struct Moved
    {
        qsizetype index; // into the items given
        QString movedPath;
        qint64 size;
    };
    struct Failure
    {
        qsizetype index;
        QString path;
        QString message;          // the failure's own sentence
        bool isRejection;         // refused by the path-safety gate: nothing was touched
        std::exception_ptr error; // the error itself, for callers that pass it on
    };
    enum class SkipReason {
        sourceGone,           // nothing is at the item's path any more
        alreadyInDestination, // the destination folder is the item's own folder
    };
    struct Skipped
    {
        qsizetype index;
        SkipReason reason;
    };
    struct Result
    {
        QUuid runId;
        QList<Moved> moved;
        QList<Failure> failures;
        QList<Skipped> skipped; // neither moved nor failed; not reported
        // Outermost first; when nothing moved, those made that could not be taken away again.
        QList<FileSystem::MadeFolder> madeFolders;
        qint64 movedBytes = 0;
        bool cancelled = false; // stopped before every item was tried
    };

    // Where a test may change the disk while an item moves: after the checks by path and
    // the creation of the destination folder (checked), and after both folders were opened
    // and checked again, just before the rename (opened).
    enum class Stage { checked, opened };
    using Hook = std::function<void(const Item &item, Stage stage)>;

    MoveRun(UndoJournal &journal, const Clock &clock, Hook hook = {});

    // Runs on the caller's thread. allowedRoots confines sources and destinations alike; an
    // empty list admits nothing. runId: the run to record under; absent makes a new one.
    Result move(const QList<Item> &items, const QStringList &allowedRoots, std::stop_token stopToken = {},
                std::optional<QUuid> runId = std::nullopt) const;

    // The name tried at a clash: counter 0 is the name itself, then " (N)" goes after the
    // base name and before the extension ("archive.tar.gz" → "archive.tar (1).gz", "README"
    // → "README (1)", ".profile" → ".profile (1)").
    static QString numberedName(const QString &name, qint64 counter);

private:
    // The moved path, or absent when the item was skipped (reason in *skipped). Throws
    // SecurityError for a refusal and any other Error for a failure.
    // The folders it made are added to *made, also when it then fails.
    std::optional<QString> moveItem(const PathGate &gate, const Item &item, SkipReason *skipped,
                                    QList<FileSystem::MadeFolder> *made) const;

    UndoJournal &m_journal;
    const Clock &m_clock;
    Hook m_hook;
};

} // namespace halvane
