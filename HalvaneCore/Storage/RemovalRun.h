#pragma once

#include <functional>
#include <optional>
#include <stop_token>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace halvane {

class Clock;
class UndoJournal;

// The one removal step every screen and every run uses: moves a list of items to the Trash
// under one run identifier, records each item that moved in the undo journal (action
// trashed) and folds the journal once at the end. An item that fails is written to standard
// output as one line (by default "Failed to trash <path>: <sentence>"; a caller may word it
// its own way) and the run goes on with the next; a stop request is honoured between items.
// Callers only word the result.
class RemovalRun final
{
public:
    // The removal of one item: returns where it now lies in the Trash, throws on failure.
    using MoveToTrash = std::function<QString(const QString &path, const std::optional<QStringList> &allowedRoots)>;

    struct Item
    {
        QString path;
        qint64 size = 0; // as the caller knows it; a file's size is read again as it moves
    };
    struct Moved
    {
        qsizetype index; // into the items given
        QString trashedPath;
        qint64 size;
    };
    struct Failure
    {
        qsizetype index;
        QString path;
        QString message; // the failure's own sentence
    };
    struct Result
    {
        QUuid runId;
        QList<Moved> moved;
        QList<Failure> failures;
        qint64 movedBytes = 0;
        bool cancelled = false; // stopped before every item was tried
    };

    // The line written for an item that failed, from its path and the failure's sentence.
    using FailureLine = std::function<QString(const QString &path, const QString &sentence)>;

    // The Trash mover's own removal (TrashMover::shared()).
    static MoveToTrash trashMover();
    static QString defaultFailureLine(const QString &path, const QString &sentence);

    RemovalRun(MoveToTrash moveToTrash, UndoJournal &journal, const Clock &clock,
               FailureLine failureLine = &RemovalRun::defaultFailureLine);

    // The same removal, wording its failure lines as failureLine does.
    RemovalRun withFailureLine(FailureLine failureLine) const;

    // Runs on the caller's thread. allowedRoots goes to every removal unchanged (absent: the
    // fixed protections alone). runId: the run to record under; absent makes a new one.
    Result trash(const QList<Item> &items, const std::optional<QStringList> &allowedRoots,
                 std::stop_token stopToken = {}, std::optional<QUuid> runId = std::nullopt) const;

private:
    MoveToTrash m_moveToTrash;
    UndoJournal &m_journal;
    const Clock &m_clock;
    FailureLine m_failureLine;
};

} // namespace halvane
