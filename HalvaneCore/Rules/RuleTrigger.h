#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

// The conditions a candidate file must meet for a cleanup rule to act on it. Every field is
// optional and an absent field sets no condition, so a default trigger matches everything
// the rule engine lets a rule see (never an item labelled manual). The rule engine holds the
// exact tests; the texts here are kept as the user or the built-in set wrote them.
class RuleTrigger final
{
public:
    explicit RuleTrigger(std::optional<QString> folderPath = std::nullopt,
                         std::optional<QStringList> fileExtensions = std::nullopt,
                         std::optional<QList<ScanCategory>> categories = std::nullopt,
                         std::optional<qint64> minimumAgeDays = std::nullopt,
                         std::optional<qint64> minimumSizeBytes = std::nullopt,
                         std::optional<QString> namePattern = std::nullopt);

    // The folder an item must lie in; may begin with "~" for the home folder.
    const std::optional<QString> &folderPath() const { return m_folderPath; }
    // Extensions without the dot, compared without regard to case.
    const std::optional<QStringList> &fileExtensions() const { return m_fileExtensions; }
    const std::optional<QList<ScanCategory>> &categories() const { return m_categories; }
    // Whole days since the item was last modified.
    const std::optional<qint64> &minimumAgeDays() const { return m_minimumAgeDays; }
    // Inclusive.
    const std::optional<qint64> &minimumSizeBytes() const { return m_minimumSizeBytes; }
    // Text the file name must contain, ignoring case.
    const std::optional<QString> &namePattern() const { return m_namePattern; }

    void setFolderPath(std::optional<QString> folderPath) { m_folderPath = std::move(folderPath); }
    void setFileExtensions(std::optional<QStringList> extensions) { m_fileExtensions = std::move(extensions); }
    void setCategories(std::optional<QList<ScanCategory>> categories) { m_categories = std::move(categories); }
    void setMinimumAgeDays(std::optional<qint64> days) { m_minimumAgeDays = days; }
    void setMinimumSizeBytes(std::optional<qint64> bytes) { m_minimumSizeBytes = bytes; }
    void setNamePattern(std::optional<QString> pattern) { m_namePattern = std::move(pattern); }

    // Keys are the field names; an absent field is left out (no conditions: an empty object).
    QJsonObject toJson() const;
    // A missing key or null reads as absent; a value of the wrong type throws JsonError.
    static RuleTrigger fromJson(const QJsonObject &object);

    friend bool operator==(const RuleTrigger &, const RuleTrigger &) = default;

private:
    std::optional<QString> m_folderPath;
    std::optional<QStringList> m_fileExtensions;
    std::optional<QList<ScanCategory>> m_categories;
    std::optional<qint64> m_minimumAgeDays;
    std::optional<qint64> m_minimumSizeBytes;
    std::optional<QString> m_namePattern;
};

} // namespace halvane
