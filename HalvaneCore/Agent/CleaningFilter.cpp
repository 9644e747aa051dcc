/*
 * Converts a plan step's filter to and from a JSON object keyed by the field names. toJson writes
 * only the criteria that are present, while fromJson recreates each criterion whose key is
 * present, so the difference between an absent list and an empty one survives the round trip. For
 * example, a filter with extensions set to an empty list writes "extensions": [] and reads back as
 * a present, empty list, not as an absent one. operator== still tells the two apart.
 */
#include "HalvaneCore/Agent/CleaningFilter.h"

#include <QJsonArray>

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

// toJson and fromJson share these key strings, so renaming one changes the format for writing and
// reading together.
const QString categoriesKey = QStringLiteral("categories");
const QString extensionsKey = QStringLiteral("extensions");
const QString minimumAgeDaysKey = QStringLiteral("minimumAgeDays");
const QString minimumSizeBytesKey = QStringLiteral("minimumSizeBytes");
const QString nameContainsKey = QStringLiteral("nameContains");

} // namespace

CleaningFilter::CleaningFilter(std::optional<QList<ScanCategory>> categories, std::optional<QStringList> extensions,
                               std::optional<qint64> minimumAgeDays, std::optional<qint64> minimumSizeBytes,
                               std::optional<QString> nameContains)
    : m_categories(std::move(categories))
    , m_extensions(std::move(extensions))
    , m_minimumAgeDays(minimumAgeDays)
    , m_minimumSizeBytes(minimumSizeBytes)
    , m_nameContains(std::move(nameContains))
{
}

QJsonObject CleaningFilter::toJson() const
{
    QJsonObject object;
    if (m_categories) {
        QJsonArray categories;
        // Each category is written as its raw value, the same form that fromJson turns back
        // through ScanCategories::fromRawValue.
        for (const ScanCategory category : *m_categories)
            categories.append(ScanCategories::rawValue(category));
        object.insert(categoriesKey, categories);
    }
    if (m_extensions)
        object.insert(extensionsKey, QJsonArray::fromStringList(*m_extensions));
    json::insertOptional(object, minimumAgeDaysKey, m_minimumAgeDays);
    json::insertOptional(object, minimumSizeBytesKey, m_minimumSizeBytes);
    json::insertOptional(object, nameContainsKey, m_nameContains);
    return object;
}

CleaningFilter CleaningFilter::fromJson(const QJsonObject &object)
{
    std::optional<QList<ScanCategory>> categories;
    if (!json::isAbsent(object, categoriesKey)) {
        // The list is emplaced before the loop so that a present key with no elements gives a
        // present, empty list rather than an absent one. The extensions list below follows the
        // same pattern.
        categories.emplace();
        for (const QJsonValue &element : json::requireArray(object, categoriesKey))
            categories->append(json::toEnum(element, categoriesKey, ScanCategories::fromRawValue));
    }
    std::optional<QStringList> extensions;
    if (!json::isAbsent(object, extensionsKey)) {
        extensions.emplace();
        for (const QJsonValue &element : json::requireArray(object, extensionsKey))
            extensions->append(json::toString(element, extensionsKey));
    }
    return CleaningFilter(std::move(categories), std::move(extensions),
                          json::optionalInt64(object, minimumAgeDaysKey),
                          json::optionalInt64(object, minimumSizeBytesKey),
                          json::optionalString(object, nameContainsKey));
}

} // namespace halvane
