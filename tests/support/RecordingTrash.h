#pragma once

#include <QStringList>

#include "HalvaneCore/Platform/Trash.h"

namespace halvane::testing {

// A Trash for tests of what happens around it: moves nothing, remembers what it was told.
class RecordingTrash final : public Trash
{
public:
    QString moveToTrash(const QString &path) override
    {
        trashed.append(path);
        return path;
    }
    void forgetRestoredItem(const QString &trashedPath) override { forgotten.append(trashedPath); }

    QStringList trashed;
    QStringList forgotten;
};

} // namespace halvane::testing
