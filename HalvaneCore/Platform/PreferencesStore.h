#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace halvane {

// The user preferences store: small typed values under fixed keys. The window and the
// scheduled run are two processes sharing it; every read sees what the other wrote.
class PreferencesStore
{
public:
    virtual ~PreferencesStore() = default;

    // The store of this user: an INI file at $XDG_CONFIG_HOME/Halvane/Halvane.conf.
    static PreferencesStore &shared();

    // An invalid QVariant when nothing is stored under key.
    virtual QVariant value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QVariant &value) = 0;
    virtual void remove(const QString &key) = 0;

    bool contains(const QString &key) const;
    // Absent when nothing is stored or the stored value is of another type.
    std::optional<QString> string(const QString &key) const;
    std::optional<bool> boolean(const QString &key) const;
    std::optional<QByteArray> data(const QString &key) const;
    std::optional<QVariantMap> dictionary(const QString &key) const;
};

} // namespace halvane
