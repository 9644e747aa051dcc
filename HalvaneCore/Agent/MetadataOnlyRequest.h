#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Agent/FileMetadataEntry.h"

namespace halvane {

// What a plan client is given: the request as typed and metadata-only descriptions of
// sample files. Only the request and each sample's name, extension, size and folder path
// ever leave the machine, for at most maxSampleFiles samples. A plain value.
class MetadataOnlyRequest final
{
public:
    static constexpr qsizetype maxSampleFiles = 50;

    // No defaults, no checks, nothing normalised.
    explicit MetadataOnlyRequest(QString userPrompt, QList<FileMetadataEntry> files, QStringList targetFolders);

    const QString &userPrompt() const { return m_userPrompt; }
    const QList<FileMetadataEntry> &files() const { return m_files; }
    // No client reads it; the coordinator passes none.
    const QStringList &targetFolders() const { return m_targetFolders; }

    // The text both online clients send as the user's message: "User goal: ", the prompt
    // unchanged, "\nCandidate sample files:\n", then one line per sample of the first
    // maxSampleFiles, "name (ext: e, size: n, folder: f)", joined by line feeds.
    QString userMessage() const;

    // Keys are the field names; every key is required when reading. Throws JsonError.
    QJsonObject toJson() const;
    static MetadataOnlyRequest fromJson(const QJsonObject &object);

    friend bool operator==(const MetadataOnlyRequest &, const MetadataOnlyRequest &) = default;

private:
    QString m_userPrompt;
    QList<FileMetadataEntry> m_files;
    QStringList m_targetFolders;
};

} // namespace halvane
