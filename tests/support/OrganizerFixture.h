#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Organizer/CategoryPreferencesStore.h"
#include "HalvaneCore/Organizer/FolderOrganizerEngine.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/ManualClock.h"
#include "support/TemporaryHome.h"

namespace halvane::testing {

// A temporary home with an organizer engine of its own over in-memory preferences.
class OrganizerFixture
{
public:
    // A proposal as lines relative to the home: "<group> -> <destination>", then for each
    // move "  <source> [<relative path>] -> <target>, <size> bytes" (", folder" for a folder,
    // ", off" for a move switched off). Equal lines mean equal proposals, identifiers aside.
    QStringList describe(const QList<OrganizationCategoryGroup> &groups) const;
    // The path relative to the home folder.
    QString relative(const QString &path) const;

    TemporaryHome home;
    InMemoryPreferencesStore defaults;
    ManualClock clock;
    CategoryPreferencesStore preferences{defaults};
    FolderOrganizerEngine engine{preferences, clock};
};

} // namespace halvane::testing
