/*
 * Builds a sample file's metadata record and converts it to and from the JSON object sent to a
 * planner service. toJson writes every field under its own name but leaves out any absent date.
 * fromJson requires the identifier, both name fields, the size and the folder path, and reads each
 * date as optional. A record written by toJson therefore always has every key that fromJson
 * requires.
 */
#include "HalvaneCore/Agent/FileMetadataEntry.h"

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

const QString idKey = QStringLiteral("id");
const QString filenameKey = QStringLiteral("filename");
const QString fileExtensionKey = QStringLiteral("fileExtension");
const QString sizeBytesKey = QStringLiteral("sizeBytes");
const QString createdDateKey = QStringLiteral("createdDate");
const QString modifiedDateKey = QStringLiteral("modifiedDate");
const QString lastAccessDateKey = QStringLiteral("lastAccessDate");
const QString relativeFolderPathKey = QStringLiteral("relativeFolderPath");

} // namespace

FileMetadataEntry::FileMetadataEntry(QUuid id, QString filename, QString fileExtension, qint64 sizeBytes,
                                     std::optional<QDateTime> createdDate, std::optional<QDateTime> modifiedDate,
                                     std::optional<QDateTime> lastAccessDate, QString relativeFolderPath)
    : m_id(id)
    , m_filename(std::move(filename))
    , m_fileExtension(std::move(fileExtension))
    , m_sizeBytes(sizeBytes)
    , m_createdDate(std::move(createdDate))
    , m_modifiedDate(std::move(modifiedDate))
    , m_lastAccessDate(std::move(lastAccessDate))
    , m_relativeFolderPath(std::move(relativeFolderPath))
{
}

QJsonObject FileMetadataEntry::toJson() const
{
    QJsonObject object;
    object.insert(idKey, json::fromUuid(m_id));
    object.insert(filenameKey, m_filename);
    object.insert(fileExtensionKey, m_fileExtension);
    object.insert(sizeBytesKey, m_sizeBytes);
    // The dates are optional on both sides, so an absent date stays absent instead of becoming an
    // invalid or default time.
    json::insertOptional(object, createdDateKey, m_createdDate);
    json::insertOptional(object, modifiedDateKey, m_modifiedDate);
    json::insertOptional(object, lastAccessDateKey, m_lastAccessDate);
    object.insert(relativeFolderPathKey, m_relativeFolderPath);
    return object;
}

FileMetadataEntry FileMetadataEntry::fromJson(const QJsonObject &object)
{
    // Unlike in a plan or a step, the identifier is required here: a missing id throws instead of
    // getting a random one. Nothing checks the size, so a negative value is accepted as it stands.
    return FileMetadataEntry(json::requireUuid(object, idKey), json::requireString(object, filenameKey),
                             json::requireString(object, fileExtensionKey), json::requireInt64(object, sizeBytesKey),
                             json::optionalDate(object, createdDateKey), json::optionalDate(object, modifiedDateKey),
                             json::optionalDate(object, lastAccessDateKey),
                             json::requireString(object, relativeFolderPathKey));
}

} // namespace halvane
