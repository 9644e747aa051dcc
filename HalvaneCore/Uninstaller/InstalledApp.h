#pragma once

#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

namespace halvane {

// One application bundle found in an applications folder. All fields are fixed at
// creation; each reading of a bundle gets a new id, so two readings are never equal.
class InstalledApp final
{
public:
    // Every field given, no checks; only the icon has a default (absent: the screen shows
    // the generic application icon).
    explicit InstalledApp(QUuid id, QString name, std::optional<QString> bundleIdentifier,
                          std::optional<QString> version, QString url, qint64 appSize,
                          std::optional<QDateTime> lastOpenedDate, bool isSystemProtected,
                          std::optional<QString> iconName = std::nullopt);

    const QUuid &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const std::optional<QString> &bundleIdentifier() const { return m_bundleIdentifier; }
    const std::optional<QString> &version() const { return m_version; }
    // Absolute, plain path of the bundle.
    const QString &url() const { return m_url; }
    qint64 appSize() const { return m_appSize; }
    // The engine fills it with the bundle's content modification date.
    const std::optional<QDateTime> &lastOpenedDate() const { return m_lastOpenedDate; }
    bool isSystemProtected() const { return m_isSystemProtected; }
    // The icon theme's name for the application's icon (or an icon file's path), where its
    // desktop entry names one.
    const std::optional<QString> &iconName() const { return m_iconName; }

    QString formattedSize() const;
    // The date alone, medium style, in the user's locale; "Never opened" without a date.
    QString formattedLastUsed() const;

    // Keys are the field names; the optional values are left out when absent.
    QJsonObject toJson() const;
    static InstalledApp fromJson(const QJsonObject &object);

    friend bool operator==(const InstalledApp &, const InstalledApp &) = default;

private:
    QUuid m_id;
    QString m_name;
    std::optional<QString> m_bundleIdentifier;
    std::optional<QString> m_version;
    QString m_url;
    qint64 m_appSize;
    std::optional<QDateTime> m_lastOpenedDate;
    bool m_isSystemProtected;
    std::optional<QString> m_iconName;
};

// Combines every field in order; an optional field adds a present/absent marker first.
size_t qHash(const InstalledApp &app, size_t seed = 0);

} // namespace halvane
