/*
 * Builds the two outward forms of a planner request: the plain-text user message the online
 * clients send, holding at most maxSampleFiles samples, and a JSON object that carries every
 * sample and folder and reads back through fromJson, where every key is required.
 */
#include "HalvaneCore/Agent/MetadataOnlyRequest.h"

#include <QJsonArray>

#include "HalvaneCore/Foundation/Json.h"

namespace halvane {

namespace {

// toJson and fromJson share these keys, so renaming one changes what a stored request must contain
// to be read back.
const QString userPromptKey = QStringLiteral("userPrompt");
const QString filesKey = QStringLiteral("files");
const QString targetFoldersKey = QStringLiteral("targetFolders");

} // namespace

MetadataOnlyRequest::MetadataOnlyRequest(QString userPrompt, QList<FileMetadataEntry> files,
                                         QStringList targetFolders)
    : m_userPrompt(std::move(userPrompt))
    , m_files(std::move(files))
    , m_targetFolders(std::move(targetFolders))
{
}

QString MetadataOnlyRequest::userMessage() const
{
    QStringList lines;
    // Taking first() of the smaller count keeps the slice in range: 3 files give 3 lines and 80
    // give 50. With no files, the message ends right after the heading's line feed.
    for (const FileMetadataEntry &file : m_files.first(std::min(m_files.size(), maxSampleFiles))) {
        lines.append(QStringLiteral("%1 (ext: %2, size: %3, folder: %4)")
                         .arg(file.filename(), file.fileExtension(), QString::number(file.sizeBytes()),
                              file.relativeFolderPath()));
    }
    return QStringLiteral("User goal: ") + m_userPrompt + QStringLiteral("\nCandidate sample files:\n")
           + lines.join(QLatin1Char('\n'));
}

QJsonObject MetadataOnlyRequest::toJson() const
{
    QJsonArray files;
    // Unlike userMessage, toJson writes every file, not only the first maxSampleFiles.
    for (const FileMetadataEntry &file : m_files)
        files.append(file.toJson());
    QJsonObject object;
    object.insert(userPromptKey, m_userPrompt);
    object.insert(filesKey, files);
    object.insert(targetFoldersKey, QJsonArray::fromStringList(m_targetFolders));
    return object;
}

MetadataOnlyRequest MetadataOnlyRequest::fromJson(const QJsonObject &object)
{
    QStringList targetFolders;
    for (const QJsonValue &folder : json::requireArray(object, targetFoldersKey))
        targetFolders.append(json::toString(folder, targetFoldersKey));
    return MetadataOnlyRequest(json::requireString(object, userPromptKey),
                               json::readList<FileMetadataEntry>(json::requireArray(object, filesKey),
                                                                 &FileMetadataEntry::fromJson),
                               targetFolders);
}

} // namespace halvane
