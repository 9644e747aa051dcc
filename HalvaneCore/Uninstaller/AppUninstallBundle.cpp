/*
 * Holds one application with the leftover files found for it, sums their sizes for display, and
 * converts the bundle to and from a JSON object whose "leftovers" array keeps the list's order.
 */
#include "HalvaneCore/Uninstaller/AppUninstallBundle.h"

#include <QJsonArray>

#include "HalvaneCore/Foundation/ByteCountFormatter.h"
#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

AppUninstallBundle::AppUninstallBundle(QUuid id, InstalledApp app, QList<FileItem> leftovers)
    : m_id(id)
    , m_app(std::move(app))
    , m_leftovers(std::move(leftovers))
{
}

qint64 AppUninstallBundle::totalSize() const
{
    // Starts from the application's own size and adds each leftover whether or not it is selected;
    // e.g. an application of 100 bytes with leftovers of 20 and 30 gives 150.
    qint64 total = m_app.appSize();
    for (const FileItem &item : m_leftovers)
        total += item.fileSize();
    return total;
}

QString AppUninstallBundle::formattedTotalSize() const
{
    return formattedByteCount(totalSize());
}

QJsonObject AppUninstallBundle::toJson() const
{
    QJsonArray leftovers;
    for (const FileItem &item : m_leftovers)
        leftovers.append(item.toJson());
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(m_id)},
        {QStringLiteral("app"), m_app.toJson()},
        {QStringLiteral("leftovers"), leftovers},
    };
}

AppUninstallBundle AppUninstallBundle::fromJson(const QJsonObject &object)
{
    // The leftovers are read element by element through FileItem::fromJson, in the array's order.
    return AppUninstallBundle(json::requireUuid(object, QStringLiteral("id")),
                              InstalledApp::fromJson(json::requireObject(object, QStringLiteral("app"))),
                              json::readList<FileItem>(json::requireArray(object, QStringLiteral("leftovers")),
                                                       &FileItem::fromJson));
}

} // namespace halvane
