/*
 * Stores the auto-organize preferences and writes them to and reads them from a JSON object.
 * builtIn gives the defaults: off, three recents days, the desktop and downloads folders, AI
 * topics on and no run yet. toJson writes every field and leaves lastRunDate out when it is
 * absent. fromJson reads each field back through the json helpers' required readers, except
 * lastRunDate, which is read as optional.
 */
#include "HalvaneCore/AutoOrganize/AutoOrganizeSettings.h"

#include <QJsonArray>

#include "HalvaneCore/Foundation/Json.h"
#include "HalvaneCore/Platform/HomeLayout.h"

namespace halvane {

AutoOrganizeSettings::AutoOrganizeSettings(bool isEnabled, int recentsDays, QStringList folderPaths, bool useAITopics,
                                           std::optional<QDateTime> lastRunDate, qint64 lastRunMovedCount)
    : m_isEnabled(isEnabled)
    , m_recentsDays(recentsDays)
    , m_folderPaths(std::move(folderPaths))
    , m_useAITopics(useAITopics)
    , m_lastRunDate(std::move(lastRunDate))
    , m_lastRunMovedCount(lastRunMovedCount)
{
}

AutoOrganizeSettings AutoOrganizeSettings::builtIn()
{
    return AutoOrganizeSettings(false, 3, defaultFolderPaths(), true, std::nullopt, 0);
}

QStringList AutoOrganizeSettings::defaultFolderPaths()
{
    // Where the home keeps them: the XDG desktop and download folders where those differ.
    const HomeLayout layout = HomeLayout::current();
    return {layout.resolve(QStringLiteral("~/Desktop")), layout.resolve(QStringLiteral("~/Downloads"))};
}

QJsonObject AutoOrganizeSettings::toJson() const
{
    // These keys must match the ones fromJson reads.
    QJsonObject object{
        {QStringLiteral("isEnabled"), m_isEnabled},
        {QStringLiteral("recentsDays"), m_recentsDays},
        {QStringLiteral("folderPaths"), QJsonArray::fromStringList(m_folderPaths)},
        {QStringLiteral("useAITopics"), m_useAITopics},
        {QStringLiteral("lastRunMovedCount"), m_lastRunMovedCount},
    };
    // Written only when present; fromJson reads it as optional, so an absent date comes back as
    // none.
    json::insertOptional(object, QStringLiteral("lastRunDate"), m_lastRunDate);
    return object;
}

AutoOrganizeSettings AutoOrganizeSettings::fromJson(const QJsonObject &object)
{
    const QString pathsKey = QStringLiteral("folderPaths");
    QStringList folderPaths;
    // Each element is read as a string under the folderPaths key, in array order.
    for (const QJsonValue &path : json::requireArray(object, pathsKey))
        folderPaths.append(json::toString(path, pathsKey));
    // recentsDays and lastRunMovedCount are not range-checked here; any integer the JSON holds is
    // kept.
    return AutoOrganizeSettings(json::requireBool(object, QStringLiteral("isEnabled")),
                                json::requireInt(object, QStringLiteral("recentsDays")), std::move(folderPaths),
                                json::requireBool(object, QStringLiteral("useAITopics")),
                                json::optionalDate(object, QStringLiteral("lastRunDate")),
                                json::requireInt64(object, QStringLiteral("lastRunMovedCount")));
}

} // namespace halvane
