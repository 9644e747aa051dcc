#pragma once

#include <QHash>
#include <QStringList>

#include "HalvaneCore/Platform/Trash.h"

namespace halvane::testing {

// A Trash for tests of what happens around it: moves nothing, remembers what it was told.
// An item "trashed" here stays where it was, and the Trash says it came from there; a test
// that lays out a Trash of its own tells it where each item came from through origins.
class RecordingTrash final : public Trash
{
public:
    QString moveToTrash(const FileMove::Source &item) override
    {
        trashed.append(item.path);
        origins.insert(item.path, item.path);
        return item.path;
    }
    std::optional<QString> originalPathOf(const QString &trashedPath) const override
    {
        const auto found = origins.constFind(trashedPath);
        if (found == origins.constEnd())
            return std::nullopt;
        return *found;
    }
    void forgetRestoredItem(const QString &trashedPath) override { forgotten.append(trashedPath); }

    QStringList trashed;
    QStringList forgotten;
    QHash<QString, QString> origins; // trashed path → original path
};

} // namespace halvane::testing
