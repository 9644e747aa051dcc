#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Foundation/JsonError.h"

// Strict JSON coding shared by every stored record.
//
// Writing: identifiers upper-case, points in time as seconds (with fraction) since
// 2001-01-01 00:00:00 UTC, file locations as percent-encoded file:// URLs, integers exact.
// Reading: a missing required key, a value of the wrong type or an integer that is not
// integral or out of range throws JsonError; unknown keys are ignored; an optional key
// that is absent or null reads as absent.
namespace halvane::json {

// Values
QJsonValue fromUuid(const QUuid &uuid);
QJsonValue fromDate(const QDateTime &date);
QJsonValue fromFilePath(const QString &path);

QUuid toUuid(const QJsonValue &value, const QString &key);
QDateTime toDate(const QJsonValue &value, const QString &key);
QString toFilePath(const QJsonValue &value, const QString &key);
QString toString(const QJsonValue &value, const QString &key);
qint64 toInt64(const QJsonValue &value, const QString &key);
int toInt(const QJsonValue &value, const QString &key);
bool toBool(const QJsonValue &value, const QString &key);
double toDouble(const QJsonValue &value, const QString &key);
QJsonObject toObject(const QJsonValue &value, const QString &key);
QJsonArray toArray(const QJsonValue &value, const QString &key);

// Conversions behind the value helpers, for callers that hold plain values.
double referenceSecondsFromDate(const QDateTime &date);
QDateTime dateFromReferenceSeconds(double seconds);
QString fileUrlFromPath(const QString &path);
std::optional<QString> pathFromFileUrl(const QString &url);

// Keys of an object
QJsonValue require(const QJsonObject &object, const QString &key);
bool isAbsent(const QJsonObject &object, const QString &key);

QUuid requireUuid(const QJsonObject &object, const QString &key);
QDateTime requireDate(const QJsonObject &object, const QString &key);
QString requireFilePath(const QJsonObject &object, const QString &key);
QString requireString(const QJsonObject &object, const QString &key);
qint64 requireInt64(const QJsonObject &object, const QString &key);
int requireInt(const QJsonObject &object, const QString &key);
bool requireBool(const QJsonObject &object, const QString &key);
double requireDouble(const QJsonObject &object, const QString &key);
QJsonObject requireObject(const QJsonObject &object, const QString &key);
QJsonArray requireArray(const QJsonObject &object, const QString &key);

std::optional<QString> optionalString(const QJsonObject &object, const QString &key);
std::optional<QDateTime> optionalDate(const QJsonObject &object, const QString &key);
std::optional<qint64> optionalInt64(const QJsonObject &object, const QString &key);
std::optional<bool> optionalBool(const QJsonObject &object, const QString &key);

// Writes value under key, or leaves the key out when value is absent.
void insertOptional(QJsonObject &object, const QString &key, const std::optional<QString> &value);
void insertOptional(QJsonObject &object, const QString &key, const std::optional<QDateTime> &value);
void insertOptional(QJsonObject &object, const QString &key, const std::optional<qint64> &value);
void insertOptional(QJsonObject &object, const QString &key, const std::optional<bool> &value);

// Enumerations, stored as their raw-value text. fromRawValue is the type's own reader
// (text → std::optional<Enum>); a text that names no case throws.
template<typename FromRawValue>
auto toEnum(const QJsonValue &value, const QString &key, FromRawValue fromRawValue)
{
    const auto found = fromRawValue(toString(value, key));
    if (!found)
        throw JsonError(key, QStringLiteral("is not a known value"));
    return *found;
}

template<typename FromRawValue>
auto requireEnum(const QJsonObject &object, const QString &key, FromRawValue fromRawValue)
{
    return toEnum(require(object, key), key, fromRawValue);
}

// Whole documents
QByteArray toBytes(const QJsonObject &object);
QByteArray toBytes(const QJsonArray &array);
// Throws JsonError when the bytes are not JSON of that shape.
QJsonObject objectFromBytes(const QByteArray &bytes);
QJsonArray arrayFromBytes(const QByteArray &bytes);

// Reads a list of records with the given reader; any unreadable element throws.
template<typename T, typename Reader>
QList<T> readList(const QJsonArray &array, Reader reader)
{
    QList<T> values;
    values.reserve(array.size());
    for (const QJsonValue &element : array)
        values.append(reader(toObject(element, QStringLiteral("[]"))));
    return values;
}

} // namespace halvane::json
