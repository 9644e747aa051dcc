/*
 * Reads and writes the JSON fields of stored records: dates as seconds since 2001-01-01 UTC,
 * identifiers as upper-case text, file paths as file URLs. Each reader checks the value's JSON
 * type and range and, through fail, throws JsonError naming the key and the reason. The require
 * and optional readers wrap them; the optional ones treat a missing or null key as no value.
 * insertOptional writes nothing for no value. Whole documents are parsed and written as compact
 * text.
 */
#include "HalvaneCore/Foundation/Json.h"

#include <cmath>

#include <QJsonDocument>
#include <QTimeZone>
#include <QUrl>
#include <QVariant>

#include "HalvaneCore/Foundation/JsonError.h"

namespace halvane::json {

namespace {

const QDateTime &referenceDate()
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return reference;
}

// Every reader failure ends here, as a JsonError carrying the key and the reason.
[[noreturn]] void fail(const QString &key, const QString &reason)
{
    throw JsonError(key, reason);
}

} // namespace

// Fractional seconds keep milliseconds: a date 1500 ms after the reference gives 1.5.
double referenceSecondsFromDate(const QDateTime &date)
{
    return static_cast<double>(referenceDate().msecsTo(date)) / 1000.0;
}

QDateTime dateFromReferenceSeconds(double seconds)
{
    // Rounded to the nearest millisecond, so -1.5 gives 1500 ms before the reference.
    return referenceDate().addMSecs(std::llround(seconds * 1000.0));
}

QString fileUrlFromPath(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

std::optional<QString> pathFromFileUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !parsed.isLocalFile())
        return std::nullopt;
    QString path = parsed.toLocalFile();
    // A URL that gives a relative or empty path is refused.
    if (!path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // A folder location may end in a slash; the plain path does not.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QJsonValue fromUuid(const QUuid &uuid)
{
    // 36 characters in the 8-4-4-4-12 form, upper-case hex, no braces.
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QJsonValue fromDate(const QDateTime &date)
{
    return referenceSecondsFromDate(date);
}

QJsonValue fromFilePath(const QString &path)
{
    return fileUrlFromPath(path);
}

QString toString(const QJsonValue &value, const QString &key)
{
    if (!value.isString())
        fail(key, QStringLiteral("is not a text"));
    return value.toString();
}

QUuid toUuid(const QJsonValue &value, const QString &key)
{
    const QString text = toString(value, key);
    // Only the 36-character form is tried, so braced text fails even where QUuid::fromString would
    // read it.
    const QUuid uuid = text.size() == 36 ? QUuid::fromString(text) : QUuid();
    // A parse failure also gives the null identifier, so only the nil text itself may come back as
    // null.
    if (uuid.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        fail(key, QStringLiteral("is not an identifier"));
    return uuid;
}

double toDouble(const QJsonValue &value, const QString &key)
{
    if (!value.isDouble())
        fail(key, QStringLiteral("is not a number"));
    return value.toDouble();
}

QDateTime toDate(const QJsonValue &value, const QString &key)
{
    const double seconds = toDouble(value, key);
    // Checked before conversion: within 1e14 seconds, the value times 1000 stays well inside
    // qint64 for llround.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1.0e14)
        fail(key, QStringLiteral("is not a point in time"));
    return dateFromReferenceSeconds(seconds);
}

QString toFilePath(const QJsonValue &value, const QString &key)
{
    const std::optional<QString> path = pathFromFileUrl(toString(value, key));
    if (!path)
        fail(key, QStringLiteral("is not a file URL"));
    return *path;
}

qint64 toInt64(const QJsonValue &value, const QString &key)
{
    if (!value.isDouble())
        fail(key, QStringLiteral("is not an integer"));
    // Qt keeps integers that fit in 64 bits exactly; anything else arrives as a double.
    const QVariant variant = value.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    const double number = value.toDouble();
    constexpr double limit = 9223372036854775808.0; // 2^63
    // 2^63 is exact as a double, so the bounds compare exactly: 3.5 fails as not whole, 1e19 as
    // out of range.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -limit || number >= limit)
        fail(key, QStringLiteral("is not an integer in range"));
    return static_cast<qint64>(number);
}

int toInt(const QJsonValue &value, const QString &key)
{
    const qint64 number = toInt64(value, key);
    // Narrows the 64-bit read: 3000000000 passes toInt64 but fails here.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        fail(key, QStringLiteral("is not an integer in range"));
    return static_cast<int>(number);
}

bool toBool(const QJsonValue &value, const QString &key)
{
    if (!value.isBool())
        fail(key, QStringLiteral("is not true or false"));
    return value.toBool();
}

QJsonObject toObject(const QJsonValue &value, const QString &key)
{
    if (!value.isObject())
        fail(key, QStringLiteral("is not an object"));
    return value.toObject();
}

QJsonArray toArray(const QJsonValue &value, const QString &key)
{
    if (!value.isArray())
        fail(key, QStringLiteral("is not a list"));
    return value.toArray();
}

QJsonValue require(const QJsonObject &object, const QString &key)
{
    const auto found = object.constFind(key);
    // A key that is present with a null value passes here; the converter then fails it by type.
    if (found == object.constEnd())
        fail(key, QStringLiteral("is missing"));
    return *found;
}

bool isAbsent(const QJsonObject &object, const QString &key)
{
    const auto found = object.constFind(key);
    // Null counts as absent, so the optional readers give nullopt for a missing key and for a null
    // value alike.
    return found == object.constEnd() || found->isNull();
}

// The require readers fail with "is missing" before any type check.
QUuid requireUuid(const QJsonObject &object, const QString &key) { return toUuid(require(object, key), key); }
QDateTime requireDate(const QJsonObject &object, const QString &key) { return toDate(require(object, key), key); }
QString requireFilePath(const QJsonObject &object, const QString &key) { return toFilePath(require(object, key), key); }
QString requireString(const QJsonObject &object, const QString &key) { return toString(require(object, key), key); }
qint64 requireInt64(const QJsonObject &object, const QString &key) { return toInt64(require(object, key), key); }
int requireInt(const QJsonObject &object, const QString &key) { return toInt(require(object, key), key); }
bool requireBool(const QJsonObject &object, const QString &key) { return toBool(require(object, key), key); }
double requireDouble(const QJsonObject &object, const QString &key) { return toDouble(require(object, key), key); }
QJsonObject requireObject(const QJsonObject &object, const QString &key) { return toObject(require(object, key), key); }
QJsonArray requireArray(const QJsonObject &object, const QString &key) { return toArray(require(object, key), key); }

std::optional<QString> optionalString(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    // A present value of the wrong type throws rather than giving nullopt.
    return toString(object.value(key), key);
}

std::optional<QDateTime> optionalDate(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return toDate(object.value(key), key);
}

std::optional<qint64> optionalInt64(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return toInt64(object.value(key), key);
}

std::optional<bool> optionalBool(const QJsonObject &object, const QString &key)
{
    if (isAbsent(object, key))
        return std::nullopt;
    return toBool(object.value(key), key);
}

void insertOptional(QJsonObject &object, const QString &key, const std::optional<QString> &value)
{
    // Nothing is written for nullopt, so the key stays missing and reads back as absent.
    if (value)
        object.insert(key, *value);
}

void insertOptional(QJsonObject &object, const QString &key, const std::optional<QDateTime> &value)
{
    if (value)
        object.insert(key, fromDate(*value));
}

void insertOptional(QJsonObject &object, const QString &key, const std::optional<qint64> &value)
{
    if (value)
        object.insert(key, *value);
}

void insertOptional(QJsonObject &object, const QString &key, const std::optional<bool> &value)
{
    if (value)
        object.insert(key, *value);
}

QByteArray toBytes(const QJsonObject &object)
{
    // Compact: no whitespace between tokens.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray toBytes(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QJsonObject objectFromBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A parse error and a document of the wrong kind throw the same JsonError, under the key
    // (document).
    if (error.error != QJsonParseError::NoError || !document.isObject())
        fail(QStringLiteral("(document)"), QStringLiteral("is not a JSON object"));
    return document.object();
}

QJsonArray arrayFromBytes(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        fail(QStringLiteral("(document)"), QStringLiteral("is not a JSON list"));
    return document.array();
}

} // namespace halvane::json
