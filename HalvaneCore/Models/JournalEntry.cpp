/*
 * Constructs, serializes and hashes JournalEntry values. The constructor stores its arguments
 * unchanged with no checks, and fromJson feeds it the parsed keys, so a stored entry comes back
 * with whatever values it held. qHash covers the same eight fields that the defaulted operator==
 * compares, so equal entries hash alike.
 */
#include "HalvaneCore/Models/JournalEntry.h"

#include <QHashFunctions>

#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

JournalEntry::JournalEntry(QUuid id, QUuid runId, QDateTime timestamp, QString originalURL, QString trashedURL,
                           qint64 fileSize, std::optional<QString> checksum, JournalAction action)
    : m_id(id)
    , m_runId(runId)
    , m_timestamp(std::move(timestamp))
    , m_originalURL(std::move(originalURL))
    , m_trashedURL(std::move(trashedURL))
    , m_fileSize(fileSize)
    , m_checksum(std::move(checksum))
    , m_action(action)
{
}

QString JournalEntry::formattedSize() const
{
    // Delegates to the same shared formatter that FileItem uses.
    return formattedByteCount(m_fileSize);
}

QJsonObject JournalEntry::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), json::fromUuid(m_id)},
        {QStringLiteral("runId"), json::fromUuid(m_runId)},
        {QStringLiteral("timestamp"), json::fromDate(m_timestamp)},
        {QStringLiteral("originalURL"), json::fromFilePath(m_originalURL)},
        {QStringLiteral("trashedURL"), json::fromFilePath(m_trashedURL)},
        {QStringLiteral("fileSize"), m_fileSize},
        {QStringLiteral("action"), JournalActions::rawValue(m_action)},
    };
    // Inserted after the literal so that an absent checksum leaves the key out, matching the
    // optionalString read in fromJson.
    json::insertOptional(object, QStringLiteral("checksum"), m_checksum);
    return object;
}

JournalEntry JournalEntry::fromJson(const QJsonObject &object)
{
    return JournalEntry(json::requireUuid(object, QStringLiteral("id")),
                        json::requireUuid(object, QStringLiteral("runId")),
                        json::requireDate(object, QStringLiteral("timestamp")),
                        json::requireFilePath(object, QStringLiteral("originalURL")),
                        json::requireFilePath(object, QStringLiteral("trashedURL")),
                        json::requireInt64(object, QStringLiteral("fileSize")),
                        json::optionalString(object, QStringLiteral("checksum")),
                        json::requireEnum(object, QStringLiteral("action"), JournalActions::fromRawValue));
}

size_t qHash(const JournalEntry &entry, size_t seed)
{
    // The has_value flag comes before the optional checksum, so absent and present checksums hash
    // from different input sequences. The action is hashed through its int-based qHash, not its
    // text as FileItem does with its enums.
    seed = qHashMulti(seed, entry.id(), entry.runId(), entry.timestamp(), entry.originalURL(), entry.trashedURL(),
                      entry.fileSize(), entry.checksum().has_value());
    if (entry.checksum())
        seed = qHashMulti(seed, *entry.checksum());
    return qHashMulti(seed, entry.action());
}

} // namespace halvane
