#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

// The criteria that pick the files of one plan step. Every criterion is optional and
// absent unless given; an absent list and an empty list are different values, though
// neither constrains. How a file is tested against a filter is the plan dry run's.
class CleaningFilter final
{
public:
    explicit CleaningFilter(std::optional<QList<ScanCategory>> categories = std::nullopt,
                            std::optional<QStringList> extensions = std::nullopt,
                            std::optional<qint64> minimumAgeDays = std::nullopt,
                            std::optional<qint64> minimumSizeBytes = std::nullopt,
                            std::optional<QString> nameContains = std::nullopt);

    const std::optional<QList<ScanCategory>> &categories() const { return m_categories; }
    // Without the dot, as the planner wrote them.
    const std::optional<QStringList> &extensions() const { return m_extensions; }
    const std::optional<qint64> &minimumAgeDays() const { return m_minimumAgeDays; }
    const std::optional<qint64> &minimumSizeBytes() const { return m_minimumSizeBytes; }
    const std::optional<QString> &nameContains() const { return m_nameContains; }

    void setCategories(std::optional<QList<ScanCategory>> categories) { m_categories = std::move(categories); }
    void setExtensions(std::optional<QStringList> extensions) { m_extensions = std::move(extensions); }
    void setMinimumAgeDays(std::optional<qint64> days) { m_minimumAgeDays = days; }
    void setMinimumSizeBytes(std::optional<qint64> bytes) { m_minimumSizeBytes = bytes; }
    void setNameContains(std::optional<QString> text) { m_nameContains = std::move(text); }

    // Keys are the field names; absent criteria are left out.
    QJsonObject toJson() const;
    // An absent or null key is an absent criterion. Throws JsonError for a value of the
    // wrong type, an integer that is not whole or out of range, or an unknown category.
    static CleaningFilter fromJson(const QJsonObject &object);

    friend bool operator==(const CleaningFilter &, const CleaningFilter &) = default;

private:
    std::optional<QList<ScanCategory>> m_categories;
    std::optional<QStringList> m_extensions;
    std::optional<qint64> m_minimumAgeDays;
    std::optional<qint64> m_minimumSizeBytes;
    std::optional<QString> m_nameContains;
};

} // namespace halvane
