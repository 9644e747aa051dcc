#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace halvane {

// One run in the history: its count, size and whether its last restore moved anything
// back. The journal replaces a whole summary to update the other fields.
class CleanupRunSummary final
{
public:
    explicit CleanupRunSummary(QUuid runId, QDateTime timestamp, qint64 itemCount, qint64 totalBytes,
                               bool isRestored);

    const QUuid &runId() const { return m_runId; }
    // The identity in lists: the run identifier.
    const QUuid &id() const { return m_runId; }
    // The time of the run's first recorded entry.
    const QDateTime &timestamp() const { return m_timestamp; }
    qint64 itemCount() const { return m_itemCount; }
    qint64 totalBytes() const { return m_totalBytes; }
    bool isRestored() const { return m_isRestored; }

    void setRestored(bool restored) { m_isRestored = restored; }

    QString formattedSize() const;
    // Medium date style and short time style, in the user's locale and time zone.
    QString formattedDate() const;

    // Keys are the field names; every key is required on reading (throws JsonError).
    QJsonObject toJson() const;
    static CleanupRunSummary fromJson(const QJsonObject &object);

    friend bool operator==(const CleanupRunSummary &, const CleanupRunSummary &) = default;

private:
    QUuid m_runId;
    QDateTime m_timestamp;
    qint64 m_itemCount;
    qint64 m_totalBytes;
    bool m_isRestored;
};

} // namespace halvane
