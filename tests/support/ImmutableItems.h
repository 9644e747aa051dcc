#pragma once

#include <QStringList>

#include "HalvaneCore/Platform/FileSystem.h"

namespace halvane::testing {

// Immutable items cannot be removed, not even by root: clear them before the home goes.
class ImmutableItems final
{
public:
    ImmutableItems() = default;
    ImmutableItems(const ImmutableItems &) = delete;
    ImmutableItems &operator=(const ImmutableItems &) = delete;
    ~ImmutableItems()
    {
        for (const QString &path : m_paths)
            FileSystem::setUserImmutable(path, false);
    }

    // Sets the flag; false when the file system refused.
    bool set(const QString &path)
    {
        m_paths.append(path);
        return FileSystem::setUserImmutable(path, true);
    }
    // An item that may end up flagged by the code under test.
    void alsoClear(const QString &path) { m_paths.append(path); }

private:
    QStringList m_paths;
};

} // namespace halvane::testing
