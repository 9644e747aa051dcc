#pragma once

#include <QString>

namespace halvane {

// The user's Trash.
class Trash
{
public:
    virtual ~Trash() = default;

    // The freedesktop Trash of this user.
    static Trash &shared();

    // Moves the item at path into the Trash of its file system and returns where it now
    // lies. Throws PlatformError when it cannot.
    virtual QString moveToTrash(const QString &path) = 0;
    // Forgets an item that was moved back out of the Trash from trashedPath: removes what
    // the Trash kept about it. Does nothing for a path that is not in a Trash.
    virtual void forgetRestoredItem(const QString &trashedPath) = 0;
};

} // namespace halvane
