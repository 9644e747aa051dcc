#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Models/FileItem.h"
#include "HalvaneCore/Uninstaller/InstalledApp.h"

namespace halvane {

// One application with the leftover files found for it: what the uninstaller's review
// sheet shows and then moves to the Trash. Identified by id; it has no equality.
class AppUninstallBundle final
{
public:
    explicit AppUninstallBundle(QUuid id, InstalledApp app, QList<FileItem> leftovers);

    const QUuid &id() const { return m_id; }
    const InstalledApp &app() const { return m_app; }
    // In the order the engine found them.
    const QList<FileItem> &leftovers() const { return m_leftovers; }
    void setLeftovers(QList<FileItem> leftovers) { m_leftovers = std::move(leftovers); }

    // The bundle's size plus every leftover's, whatever its selection flag.
    qint64 totalSize() const;
    QString formattedTotalSize() const;

    // Keys "id", "app" and "leftovers"; throws JsonError on reading.
    QJsonObject toJson() const;
    static AppUninstallBundle fromJson(const QJsonObject &object);

private:
    QUuid m_id;
    InstalledApp m_app;
    QList<FileItem> m_leftovers;
};

} // namespace halvane
