#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace halvane {

// One item the organizer proposes to move. id, originalURL and fileSize are fixed; the
// engine and the screen change the others.
class ProposedMove final
{
public:
    // All eight fields; no defaults.
    explicit ProposedMove(QUuid id, QString originalURL, QString targetURL, QString categoryName, qint64 fileSize,
                          bool isSelected, bool isDirectory, QString sourceRelativePath);

    const QUuid &id() const { return m_id; }
    // Plain absolute paths: where the item is now, and where it is to go (applying may
    // still pick a clash-free name in the same folder).
    const QString &originalURL() const { return m_originalURL; }
    const QString &targetURL() const { return m_targetURL; }
    const QString &categoryName() const { return m_categoryName; }
    // For a folder, the engine's quick estimate.
    qint64 fileSize() const { return m_fileSize; }
    bool isSelected() const { return m_isSelected; }
    bool isDirectory() const { return m_isDirectory; }
    // Relative to the folder being organized.
    const QString &sourceRelativePath() const { return m_sourceRelativePath; }

    void setTargetURL(QString targetURL) { m_targetURL = std::move(targetURL); }
    void setCategoryName(QString categoryName) { m_categoryName = std::move(categoryName); }
    void setSelected(bool selected) { m_isSelected = selected; }
    void setDirectory(bool directory) { m_isDirectory = directory; }
    void setSourceRelativePath(QString sourceRelativePath) { m_sourceRelativePath = std::move(sourceRelativePath); }

    QString formattedSize() const;

    // Exactly the eight field names as keys; every key is required on reading, unknown
    // keys are ignored (throws JsonError).
    QJsonObject toJson() const;
    static ProposedMove fromJson(const QJsonObject &object);

    friend bool operator==(const ProposedMove &, const ProposedMove &) = default;

private:
    QUuid m_id;
    QString m_originalURL;
    QString m_targetURL;
    QString m_categoryName;
    qint64 m_fileSize;
    bool m_isSelected;
    bool m_isDirectory;
    QString m_sourceRelativePath;
};

} // namespace halvane
