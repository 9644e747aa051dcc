/*
 * Typed reads over the one virtual value() that each concrete store supplies, plus the
 * process-wide store. Each accessor reads the key once and gives nullopt when the stored QVariant
 * is not of the asked type; only boolean() also accepts text, so a flag that the INI file brought
 * back as "true" still reads as true.
 */
#include "HalvaneCore/Platform/PreferencesStore.h"

#include "HalvaneCore/Platform/SettingsPreferencesStore.h"

namespace halvane {

PreferencesStore &PreferencesStore::shared()
{
    // A function-local static, built on the first call and kept until exit, so every caller shares
    // this one instance.
    static SettingsPreferencesStore store;
    return store;
}

bool PreferencesStore::contains(const QString &key) const
{
    // A value of any type counts; only an invalid QVariant means absent.
    return value(key).isValid();
}

std::optional<QString> PreferencesStore::string(const QString &key) const
{
    const QVariant stored = value(key);
    // Exact type only, with no conversion: a number stored under key gives nullopt, not its text.
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    return stored.toString();
}

std::optional<bool> PreferencesStore::boolean(const QString &key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    // The INI file keeps booleans as the words true and false.
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        // Only these exact lowercase words count; "True", "1" or "yes" fall through to nullopt.
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<QByteArray> PreferencesStore::data(const QString &key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return stored.toByteArray();
}

std::optional<QVariantMap> PreferencesStore::dictionary(const QString &key) const
{
    const QVariant stored = value(key);
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return stored.toMap();
}

} // namespace halvane
