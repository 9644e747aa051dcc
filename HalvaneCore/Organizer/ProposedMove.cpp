/*
 * A value record of one proposed move, with a JSON round trip. toJson writes eight keys, and
 * fromJson reads the same eight through the json require helpers, in constructor order.
 */
#include "HalvaneCore/Organizer/ProposedMove.h"

#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

ProposedMove::ProposedMove(QUuid id, QString originalURL, QString targetURL, QString categoryName, qint64 fileSize,
                           bool isSelected, bool isDirectory, QString sourceRelativePath)
    : m_id(id)
    , m_originalURL(std::move(originalURL))
    , m_targetURL(std::move(targetURL))
    , m_categoryName(std::move(categoryName))
    , m_fileSize(fileSize)
    , m_isSelected(isSelected)
    , m_isDirectory(isDirectory)
    , m_sourceRelativePath(std::move(sourceRelativePath))
{
}

QString ProposedMove::formattedSize() const
{
    return formattedByteCount(m_fileSize);
}

QJsonObject ProposedMove::toJson() const
{
    // Paths go through json::fromFilePath and the id through json::fromUuid; these mirror the
    // requireFilePath and requireUuid calls in fromJson.
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(m_id)},
        {QStringLiteral("originalURL"), json::fromFilePath(m_originalURL)},
        {QStringLiteral("targetURL"), json::fromFilePath(m_targetURL)},
        {QStringLiteral("categoryName"), m_categoryName},
        {QStringLiteral("fileSize"), m_fileSize},
        {QStringLiteral("isSelected"), m_isSelected},
        {QStringLiteral("isDirectory"), m_isDirectory},
        {QStringLiteral("sourceRelativePath"), m_sourceRelativePath},
    };
}

ProposedMove ProposedMove::fromJson(const QJsonObject &object)
{
    // Every field is read with a require helper, so none of them is optional in the input object.
    return ProposedMove(json::requireUuid(object, QStringLiteral("id")),
                        json::requireFilePath(object, QStringLiteral("originalURL")),
                        json::requireFilePath(object, QStringLiteral("targetURL")),
                        json::requireString(object, QStringLiteral("categoryName")),
                        json::requireInt64(object, QStringLiteral("fileSize")),
                        json::requireBool(object, QStringLiteral("isSelected")),
                        json::requireBool(object, QStringLiteral("isDirectory")),
                        json::requireString(object, QStringLiteral("sourceRelativePath")));
}

} // namespace halvane
