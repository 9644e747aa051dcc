#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

namespace halvane {

// Whether auto-organize is on, how many days a new item stays in "Recents", the folders it
// keeps in order, whether topic folders may be named by the on-device language model, and
// what the last pass did. A plain value, copied between layers.
class AutoOrganizeSettings final
{
public:
    // The days a new item may stay in "Recents": the store keeps recentsDays within them.
    static constexpr int minimumRecentsDays = 1;
    static constexpr int maximumRecentsDays = 30;

    // All six fields, stored as given (no range check).
    explicit AutoOrganizeSettings(bool isEnabled, int recentsDays, QStringList folderPaths, bool useAITopics,
                                  std::optional<QDateTime> lastRunDate, qint64 lastRunMovedCount);

    // Off, 3 days, the home folder's Desktop and Downloads, topics on, never run.
    static AutoOrganizeSettings builtIn();
    // The home folder's "Desktop" and "Downloads", in that order.
    static QStringList defaultFolderPaths();

    bool isEnabled() const { return m_isEnabled; }
    int recentsDays() const { return m_recentsDays; }
    // Absolute paths of the kept folders, in the user's order.
    const QStringList &folderPaths() const { return m_folderPaths; }
    // The kept folders as locations, in order; locations are plain paths, so these are the
    // paths as stored: nothing is expanded, checked or dropped.
    const QStringList &folderURLs() const { return m_folderPaths; }
    bool useAITopics() const { return m_useAITopics; }
    // Absent before the first pass.
    const std::optional<QDateTime> &lastRunDate() const { return m_lastRunDate; }
    // What the last pass that moved anything moved; 0 before.
    qint64 lastRunMovedCount() const { return m_lastRunMovedCount; }

    void setEnabled(bool isEnabled) { m_isEnabled = isEnabled; }
    void setRecentsDays(int recentsDays) { m_recentsDays = recentsDays; }
    void setFolderPaths(QStringList folderPaths) { m_folderPaths = std::move(folderPaths); }
    void setUseAITopics(bool useAITopics) { m_useAITopics = useAITopics; }
    void setLastRunDate(std::optional<QDateTime> lastRunDate) { m_lastRunDate = std::move(lastRunDate); }
    void setLastRunMovedCount(qint64 count) { m_lastRunMovedCount = count; }

    // Keys are the field names; "lastRunDate" is left out when absent.
    QJsonObject toJson() const;
    // Every key but "lastRunDate" (which may be missing or null) is required, with a value
    // of its type; there are no per-key defaults. Throws JsonError.
    static AutoOrganizeSettings fromJson(const QJsonObject &object);

    friend bool operator==(const AutoOrganizeSettings &, const AutoOrganizeSettings &) = default;

private:
    bool m_isEnabled;
    int m_recentsDays;
    QStringList m_folderPaths;
    bool m_useAITopics;
    std::optional<QDateTime> m_lastRunDate;
    qint64 m_lastRunMovedCount;
};

} // namespace halvane
