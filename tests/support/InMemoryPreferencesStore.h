#pragma once

#include <QHash>

#include "HalvaneCore/Platform/PreferencesStore.h"

namespace halvane::testing {

// A preferences store that keeps its values in memory and counts writes.
class InMemoryPreferencesStore final : public PreferencesStore
{
public:
    QVariant value(const QString &key) const override { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value) override
    {
        m_values.insert(key, value);
        ++m_writeCount;
    }
    void remove(const QString &key) override { m_values.remove(key); }

    int writeCount() const { return m_writeCount; }

private:
    QHash<QString, QVariant> m_values;
    int m_writeCount = 0;
};

} // namespace halvane::testing
