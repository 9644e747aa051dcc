#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace halvane {

// One sample file described by its metadata alone, for a planner service: nothing in it
// holds or points to the file's contents. A plain value, fixed at construction.
class FileMetadataEntry final
{
public:
    // No defaults, no checks, nothing normalised.
    explicit FileMetadataEntry(QUuid id, QString filename, QString fileExtension, qint64 sizeBytes,
                               std::optional<QDateTime> createdDate, std::optional<QDateTime> modifiedDate,
                               std::optional<QDateTime> lastAccessDate, QString relativeFolderPath);

    const QUuid &id() const { return m_id; }
    const QString &filename() const { return m_filename; }
    const QString &fileExtension() const { return m_fileExtension; }
    qint64 sizeBytes() const { return m_sizeBytes; }
    const std::optional<QDateTime> &createdDate() const { return m_createdDate; }
    const std::optional<QDateTime> &modifiedDate() const { return m_modifiedDate; }
    const std::optional<QDateTime> &lastAccessDate() const { return m_lastAccessDate; }
    const QString &relativeFolderPath() const { return m_relativeFolderPath; }

    // Keys are the field names; absent dates are left out.
    QJsonObject toJson() const;
    // The dates may be missing or null; every other key is required. Throws JsonError.
    static FileMetadataEntry fromJson(const QJsonObject &object);

    friend bool operator==(const FileMetadataEntry &, const FileMetadataEntry &) = default;

private:
    QUuid m_id;
    QString m_filename;
    QString m_fileExtension;
    qint64 m_sizeBytes;
    std::optional<QDateTime> m_createdDate;
    std::optional<QDateTime> m_modifiedDate;
    std::optional<QDateTime> m_lastAccessDate;
    QString m_relativeFolderPath;
};

} // namespace halvane
