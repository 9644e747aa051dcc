/*
 * Builds, serializes and hashes FileItem values. The public constructor fills in absent inputs and
 * keeps manual items unselected. fromJson goes through a private, tag-selected constructor, so
 * stored values come back unchanged. setSelected applies the same manual rule to later changes.
 * qHash folds in all eleven fields that the defaulted operator== compares, so equal items hash
 * alike.
 */
#include "HalvaneCore/Models/FileItem.h"

#include <QHashFunctions>

#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

// The initializers run in member declaration order, not list order. m_relativePath reads m_url
// after it has been moved in, and m_isSelected reads the already resolved m_riskLabel, so moving
// those members above their sources would make them read moved-from or unset values. Example:
// category caches with no label and no selection gives label safe and selected true. Category
// manualReview with isSelected true gives label manual and selected false.
FileItem::FileItem(QUuid id, QString url, std::optional<QString> relativePath, qint64 fileSize,
                   QDateTime createdDate, QDateTime lastModifiedDate, std::optional<QDateTime> lastOpenedDate,
                   ScanCategory category, std::optional<RiskLabel> riskLabel, std::optional<bool> isSelected,
                   bool isCloudPlaceholder)
    : m_id(id)
    , m_url(std::move(url))
    , m_relativePath(relativePath ? std::move(*relativePath) : PathText::lastComponent(m_url).toString())
    , m_fileSize(fileSize)
    , m_createdDate(std::move(createdDate))
    , m_lastModifiedDate(std::move(lastModifiedDate))
    , m_lastOpenedDate(std::move(lastOpenedDate))
    , m_category(category)
    , m_riskLabel(riskLabel.value_or(ScanCategories::defaultRisk(category)))
    , m_isSelected(isSelected.value_or(m_riskLabel == RiskLabel::safe) && m_riskLabel != RiskLabel::manual)
    , m_isCloudPlaceholder(isCloudPlaceholder)
{
}

// Private, so only FileItem's own members such as fromJson reach it. The empty StoredValues tag
// just tells it apart from the public overload.
FileItem::FileItem(StoredValues, QUuid id, QString url, QString relativePath, qint64 fileSize,
                   QDateTime createdDate, QDateTime lastModifiedDate, std::optional<QDateTime> lastOpenedDate,
                   ScanCategory category, RiskLabel riskLabel, bool isSelected, bool isCloudPlaceholder)
    : m_id(id)
    , m_url(std::move(url))
    , m_relativePath(std::move(relativePath))
    , m_fileSize(fileSize)
    , m_createdDate(std::move(createdDate))
    , m_lastModifiedDate(std::move(lastModifiedDate))
    , m_lastOpenedDate(std::move(lastOpenedDate))
    , m_category(category)
    , m_riskLabel(riskLabel)
    , m_isSelected(isSelected)
    , m_isCloudPlaceholder(isCloudPlaceholder)
{
}

void FileItem::setSelected(bool selected)
{
    // Applies the same manual rule as the public constructor, so setSelected(true) on a manual
    // item leaves it false.
    m_isSelected = selected && m_riskLabel != RiskLabel::manual;
}

QString FileItem::formattedSize() const
{
    return formattedByteCount(m_fileSize);
}

QJsonObject FileItem::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), json::fromUuid(m_id)},
        {QStringLiteral("url"), json::fromFilePath(m_url)},
        {QStringLiteral("relativePath"), m_relativePath},
        {QStringLiteral("fileSize"), m_fileSize},
        {QStringLiteral("createdDate"), json::fromDate(m_createdDate)},
        {QStringLiteral("lastModifiedDate"), json::fromDate(m_lastModifiedDate)},
        {QStringLiteral("category"), ScanCategories::rawValue(m_category)},
        {QStringLiteral("riskLabel"), RiskLabels::rawValue(m_riskLabel)},
        {QStringLiteral("isSelected"), m_isSelected},
        {QStringLiteral("isCloudPlaceholder"), m_isCloudPlaceholder},
    };
    // Added after the literal so that an absent date can be left out rather than written as a
    // value.
    json::insertOptional(object, QStringLiteral("lastOpenedDate"), m_lastOpenedDate);
    return object;
}

// C++ leaves the evaluation order of these arguments unspecified, so when several keys are bad,
// which key the thrown error concerns is not fixed.
FileItem FileItem::fromJson(const QJsonObject &object)
{
    return FileItem(StoredValues{},
                    json::requireUuid(object, QStringLiteral("id")),
                    json::requireFilePath(object, QStringLiteral("url")),
                    json::requireString(object, QStringLiteral("relativePath")),
                    json::requireInt64(object, QStringLiteral("fileSize")),
                    json::requireDate(object, QStringLiteral("createdDate")),
                    json::requireDate(object, QStringLiteral("lastModifiedDate")),
                    json::optionalDate(object, QStringLiteral("lastOpenedDate")),
                    json::requireEnum(object, QStringLiteral("category"), ScanCategories::fromRawValue),
                    json::requireEnum(object, QStringLiteral("riskLabel"), RiskLabels::fromRawValue),
                    json::requireBool(object, QStringLiteral("isSelected")),
                    json::requireBool(object, QStringLiteral("isCloudPlaceholder")));
}

size_t qHash(const FileItem &item, size_t seed)
{
    // The present/absent flag is hashed before the date itself, so an absent date and a present
    // one feed different value sequences into the hash.
    seed = qHashMulti(seed, item.id(), item.url(), item.relativePath(), item.fileSize(), item.createdDate(),
                      item.lastModifiedDate(), item.lastOpenedDate().has_value());
    if (item.lastOpenedDate())
        seed = qHashMulti(seed, *item.lastOpenedDate());
    return qHashMulti(seed, ScanCategories::rawValue(item.category()), RiskLabels::rawValue(item.riskLabel()),
                      item.isSelected(), item.isCloudPlaceholder());
}

} // namespace halvane
