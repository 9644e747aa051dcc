#pragma once

#include <QList>
#include <QUuid>

namespace halvane {

// What an auto-organize run moved. A plain value.
class AutoOrganizeResult final
{
public:
    // Nothing moved.
    AutoOrganizeResult() = default;
    explicit AutoOrganizeResult(qint64 movedToRecents, qint64 sorted, QList<QUuid> batchIDs);

    // Items moved into "Recents".
    qint64 movedToRecents() const { return m_movedToRecents; }
    // The other items moved, into topic or category folders.
    qint64 sorted() const { return m_sorted; }
    // The journal run of every application of moves that moved something, in folder order.
    const QList<QUuid> &batchIDs() const { return m_batchIDs; }
    qint64 totalMoved() const { return m_movedToRecents + m_sorted; }

    // Adds the counts and appends the runs.
    AutoOrganizeResult &operator+=(const AutoOrganizeResult &other);

    friend bool operator==(const AutoOrganizeResult &, const AutoOrganizeResult &) = default;

private:
    qint64 m_movedToRecents = 0;
    qint64 m_sorted = 0;
    QList<QUuid> m_batchIDs;
};

} // namespace halvane
