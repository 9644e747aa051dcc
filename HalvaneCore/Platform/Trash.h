#pragma once

#include <optional>

#include <QString>

#include "HalvaneCore/Platform/FileMove.h"

namespace halvane {

// The user's Trash.
class Trash
{
public:
    virtual ~Trash() = default;

    // The freedesktop Trash of this user.
    static Trash &shared();

    // Moves the item into the Trash of its file system and returns where it now lies.
    // Throws PlatformError when it cannot.
    virtual QString moveToTrash(const FileMove::Source &item) = 0;
    // Where the item now at trashedPath was trashed from, as the Trash recorded it; absent
    // when the Trash holds no record of it (emptied, or never trashed there).
    virtual std::optional<QString> originalPathOf(const QString &trashedPath) const = 0;
    // Forgets an item that was moved back out of the Trash from trashedPath: removes what
    // the Trash kept about it. Does nothing for a path that is not in a Trash.
    virtual void forgetRestoredItem(const QString &trashedPath) = 0;
};

} // namespace halvane
