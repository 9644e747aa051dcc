/*
 * Builds, formats, serializes and hashes the fixed record of one installed application. The
 * constructor only moves its arguments into fields. The two formatting methods turn the size and
 * the optional date into display text. toJson and fromJson map each field to a key of the same
 * name. qHash folds in every field in declaration order, the same fields the defaulted equality
 * compares, so equal apps hash alike.
 */
#include "HalvaneCore/Uninstaller/InstalledApp.h"

#include <QHashFunctions>

#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/DateFormatter.h"
#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

// The has_value flag is mixed in before the value, so an absent field and a present one never add
// the same input. Absent mixes in only false; present mixes in true and then the value itself.
template<typename T>
size_t hashOptional(size_t seed, const std::optional<T> &value)
{
    seed = qHashMulti(seed, value.has_value());
    return value ? qHashMulti(seed, *value) : seed;
}

} // namespace

InstalledApp::InstalledApp(QUuid id, QString name, std::optional<QString> bundleIdentifier,
                           std::optional<QString> version, QString url, qint64 appSize,
                           std::optional<QDateTime> lastOpenedDate, bool isSystemProtected,
                           std::optional<QString> iconName)
    : m_id(id)
    , m_name(std::move(name))
    , m_bundleIdentifier(std::move(bundleIdentifier))
    , m_version(std::move(version))
    , m_url(std::move(url))
    , m_appSize(appSize)
    , m_lastOpenedDate(std::move(lastOpenedDate))
    , m_isSystemProtected(isSystemProtected)
    , m_iconName(std::move(iconName))
{
}

QString InstalledApp::formattedSize() const
{
    return formattedByteCount(m_appSize);
}

QString InstalledApp::formattedLastUsed() const
{
    // Only an absent date gives the fixed text. A present date goes to the formatter even if it is
    // invalid.
    if (!m_lastOpenedDate)
        return QStringLiteral("Never opened");
    return DateFormatter::mediumDate(*m_lastOpenedDate);
}

QJsonObject InstalledApp::toJson() const
{
    // The required fields go in at once; the four optionals are added afterwards, each under its
    // own key.
    QJsonObject object{
        {QStringLiteral("id"), json::fromUuid(m_id)},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("url"), json::fromFilePath(m_url)},
        {QStringLiteral("appSize"), m_appSize},
        {QStringLiteral("isSystemProtected"), m_isSystemProtected},
    };
    json::insertOptional(object, QStringLiteral("bundleIdentifier"), m_bundleIdentifier);
    json::insertOptional(object, QStringLiteral("version"), m_version);
    json::insertOptional(object, QStringLiteral("lastOpenedDate"), m_lastOpenedDate);
    json::insertOptional(object, QStringLiteral("iconName"), m_iconName);
    return object;
}

InstalledApp InstalledApp::fromJson(const QJsonObject &object)
{
    // Arguments follow the constructor's parameter order, which is not the key order of toJson.
    // Two optional strings swapped here would still compile and would quietly mix up fields.
    return InstalledApp(json::requireUuid(object, QStringLiteral("id")),
                        json::requireString(object, QStringLiteral("name")),
                        json::optionalString(object, QStringLiteral("bundleIdentifier")),
                        json::optionalString(object, QStringLiteral("version")),
                        json::requireFilePath(object, QStringLiteral("url")),
                        json::requireInt64(object, QStringLiteral("appSize")),
                        json::optionalDate(object, QStringLiteral("lastOpenedDate")),
                        json::requireBool(object, QStringLiteral("isSystemProtected")),
                        json::optionalString(object, QStringLiteral("iconName")));
}

size_t qHash(const InstalledApp &app, size_t seed)
{
    // Fields are combined in member declaration order. Reordering these calls changes every hash
    // value but not which apps compare equal.
    seed = qHashMulti(seed, app.id(), app.name());
    seed = hashOptional(seed, app.bundleIdentifier());
    seed = hashOptional(seed, app.version());
    seed = qHashMulti(seed, app.url(), app.appSize());
    seed = hashOptional(seed, app.lastOpenedDate());
    seed = qHashMulti(seed, app.isSystemProtected());
    return hashOptional(seed, app.iconName());
}

} // namespace halvane
