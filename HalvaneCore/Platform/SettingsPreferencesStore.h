#pragma once

#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane {

// The preferences store on Linux: QSettings in INI form at
// $XDG_CONFIG_HOME/Halvane/Halvane.conf (~/.config when the variable is unset).
// The location is worked out on every call, and every read re-reads the file, because
// another process may have written it.
class SettingsPreferencesStore final : public PreferencesStore
{
public:
    SettingsPreferencesStore() = default;

    static QString filePath();

    QVariant value(const QString &key) const override;
    void setValue(const QString &key, const QVariant &value) override;
    void remove(const QString &key) override;
};

} // namespace halvane
