/*
 * Each call builds a fresh QSettings on the file, so no state is kept between calls and other
 * processes' writes are seen.
 */
#include "HalvaneCore/Platform/SettingsPreferencesStore.h"

#include <QSettings>
#include <QStandardPaths>

namespace halvane {

QString SettingsPreferencesStore::filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Halvane/Halvane.conf");
}

QVariant SettingsPreferencesStore::value(const QString &key) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    // The sync before reading picks up what another process wrote since this process last looked.
    settings.sync();
    return settings.value(key);
}

void SettingsPreferencesStore::setValue(const QString &key, const QVariant &value)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    // Written to disk before returning, so the other process sees it on its next read.
    settings.sync();
}

void SettingsPreferencesStore::remove(const QString &key)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.remove(key);
    settings.sync();
}

} // namespace halvane
