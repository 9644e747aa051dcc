#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Models/JournalAction.h"

namespace halvane {

// One item moved in one run, as the undo journal records it. All fields are fixed at
// creation.
class JournalEntry final
{
public:
    explicit JournalEntry(QUuid id, QUuid runId, QDateTime timestamp, QString originalURL, QString trashedURL,
                          qint64 fileSize, std::optional<QString> checksum, JournalAction action);

    const QUuid &id() const { return m_id; }
    const QUuid &runId() const { return m_runId; }
    const QDateTime &timestamp() const { return m_timestamp; }
    // Plain absolute paths: where the item was before the move (for a restored entry, where
    // it was put back), and where it was moved to (the Trash or a sorted folder).
    const QString &originalURL() const { return m_originalURL; }
    const QString &trashedURL() const { return m_trashedURL; }
    qint64 fileSize() const { return m_fileSize; }
    // Attached by the recorder, if at all; nothing in the journal computes or checks it.
    const std::optional<QString> &checksum() const { return m_checksum; }
    JournalAction action() const { return m_action; }

    QString formattedSize() const;

    // Keys are the field names; locations as file:// URLs; "checksum" left out when absent.
    QJsonObject toJson() const;
    // Every key but "checksum" is required; throws JsonError.
    static JournalEntry fromJson(const QJsonObject &object);

    friend bool operator==(const JournalEntry &, const JournalEntry &) = default;

private:
    QUuid m_id;
    QUuid m_runId;
    QDateTime m_timestamp;
    QString m_originalURL;
    QString m_trashedURL;
    qint64 m_fileSize;
    std::optional<QString> m_checksum;
    JournalAction m_action;
};

size_t qHash(const JournalEntry &entry, size_t seed = 0);

} // namespace halvane
