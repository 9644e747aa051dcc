#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include "HalvaneCore/Models/RiskLabel.h"
#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

// One file or folder found by a scan or a candidate search. A plain value; isSelected is
// the only field that changes after creation.
class FileItem final
{
public:
    // Every argument is required, but four may be given as absent:
    //  1. no relativePath: the last path component of url;
    //  2. no riskLabel: the category's default risk;
    //  3. no isSelected: selected exactly when the resulting label is safe;
    //  4. whatever was passed, an item labelled manual is created unselected.
    explicit FileItem(QUuid id, QString url, std::optional<QString> relativePath, qint64 fileSize,
                      QDateTime createdDate, QDateTime lastModifiedDate, std::optional<QDateTime> lastOpenedDate,
                      ScanCategory category, std::optional<RiskLabel> riskLabel, std::optional<bool> isSelected,
                      bool isCloudPlaceholder);

    const QUuid &id() const { return m_id; }
    // Absolute, plain path of the file or folder.
    const QString &url() const { return m_url; }
    const QString &relativePath() const { return m_relativePath; }
    qint64 fileSize() const { return m_fileSize; }
    const QDateTime &createdDate() const { return m_createdDate; }
    const QDateTime &lastModifiedDate() const { return m_lastModifiedDate; }
    const std::optional<QDateTime> &lastOpenedDate() const { return m_lastOpenedDate; }
    ScanCategory category() const { return m_category; }
    RiskLabel riskLabel() const { return m_riskLabel; }
    bool isSelected() const { return m_isSelected; }
    bool isCloudPlaceholder() const { return m_isCloudPlaceholder; }

    // Sets the selection, except that an item labelled manual stays unselected.
    void setSelected(bool selected);

    QString formattedSize() const;

    // Keys are the field names; "lastOpenedDate" is left out when absent.
    QJsonObject toJson() const;
    // Takes every stored value as it stands: the construction rules are not applied, so a
    // stored manual item that is selected stays selected. Throws JsonError.
    static FileItem fromJson(const QJsonObject &object);

    friend bool operator==(const FileItem &, const FileItem &) = default;

private:
    struct StoredValues
    {
    };
    // Takes the values as they are, without the construction rules.
    explicit FileItem(StoredValues, QUuid id, QString url, QString relativePath, qint64 fileSize,
                      QDateTime createdDate, QDateTime lastModifiedDate, std::optional<QDateTime> lastOpenedDate,
                      ScanCategory category, RiskLabel riskLabel, bool isSelected, bool isCloudPlaceholder);

    QUuid m_id;
    QString m_url;
    QString m_relativePath;
    qint64 m_fileSize;
    QDateTime m_createdDate;
    QDateTime m_lastModifiedDate;
    std::optional<QDateTime> m_lastOpenedDate;
    ScanCategory m_category;
    RiskLabel m_riskLabel;
    bool m_isSelected;
    bool m_isCloudPlaceholder;
};

// Combines every field in order: the category and label by their raw-value texts, the
// optional date after a present/absent marker.
size_t qHash(const FileItem &item, size_t seed = 0);

} // namespace halvane
