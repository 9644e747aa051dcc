/*
 * Converts a rule trigger's six optional conditions to and from a JSON object. toJson writes only
 * the fields that are present, and fromJson reads each key back as absent when it is missing or
 * null. Both methods share the key constants below, and categories travel as their raw values.
 */
#include "HalvaneCore/Rules/RuleTrigger.h"

#include <QJsonArray>

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

// toJson and fromJson both use these key texts, so renaming one would stop triggers written under
// the old name from reading back.
const QString folderPathKey = QStringLiteral("folderPath");
const QString fileExtensionsKey = QStringLiteral("fileExtensions");
const QString categoriesKey = QStringLiteral("categories");
const QString minimumAgeDaysKey = QStringLiteral("minimumAgeDays");
const QString minimumSizeBytesKey = QStringLiteral("minimumSizeBytes");
const QString namePatternKey = QStringLiteral("namePattern");

// A list under key: absent when the key is missing or null; each element read by reader.
template<typename T, typename Reader>
std::optional<QList<T>> optionalList(const QJsonObject &object, const QString &key, Reader reader)
{
    // A missing or null key gives nullopt, while an empty array gives a present but empty list, so
    // the two cases stay distinct.
    if (json::isAbsent(object, key))
        return std::nullopt;
    QList<T> values;
    // A value that is not an array, or an element the reader rejects, throws, so one bad element
    // fails the whole trigger instead of being dropped.
    for (const QJsonValue &element : json::toArray(object.value(key), key))
        values.append(reader(element));
    return values;
}

} // namespace

RuleTrigger::RuleTrigger(std::optional<QString> folderPath, std::optional<QStringList> fileExtensions,
                         std::optional<QList<ScanCategory>> categories, std::optional<qint64> minimumAgeDays,
                         std::optional<qint64> minimumSizeBytes, std::optional<QString> namePattern)
    : m_folderPath(std::move(folderPath))
    , m_fileExtensions(std::move(fileExtensions))
    , m_categories(std::move(categories))
    , m_minimumAgeDays(minimumAgeDays)
    , m_minimumSizeBytes(minimumSizeBytes)
    , m_namePattern(std::move(namePattern))
{
}

QJsonObject RuleTrigger::toJson() const
{
    QJsonObject object;
    json::insertOptional(object, folderPathKey, m_folderPath);
    // An absent list leaves its key out entirely rather than writing null or an empty array.
    if (m_fileExtensions)
        object.insert(fileExtensionsKey, QJsonArray::fromStringList(*m_fileExtensions));
    if (m_categories) {
        QJsonArray categories;
        // Each category is written as its raw value.
        for (const ScanCategory category : *m_categories)
            categories.append(ScanCategories::rawValue(category));
        object.insert(categoriesKey, categories);
    }
    json::insertOptional(object, minimumAgeDaysKey, m_minimumAgeDays);
    json::insertOptional(object, minimumSizeBytesKey, m_minimumSizeBytes);
    json::insertOptional(object, namePatternKey, m_namePattern);
    return object;
}

RuleTrigger RuleTrigger::fromJson(const QJsonObject &object)
{
    return RuleTrigger(
        json::optionalString(object, folderPathKey),
        optionalList<QString>(object, fileExtensionsKey,
                              [](const QJsonValue &value) { return json::toString(value, fileExtensionsKey); }),
        optionalList<ScanCategory>(object, categoriesKey,
                                   [](const QJsonValue &value) {
                                       // Each raw value is mapped back through
                                       // ScanCategories::fromRawValue, the counterpart of the
                                       // rawValue call in toJson.
                                       return json::toEnum(value, categoriesKey, ScanCategories::fromRawValue);
                                   }),
        json::optionalInt64(object, minimumAgeDaysKey), json::optionalInt64(object, minimumSizeBytesKey),
        json::optionalString(object, namePatternKey));
}

} // namespace halvane
