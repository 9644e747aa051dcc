#pragma once

#include <QString>

#include "HalvaneCore/Organizer/OrganizationStrategy.h"

namespace halvane {

class CategoryPreferencesStore;
class Clock;

// Names the category (one or more folder names joined by "/") under which an item of the
// folder being organized is proposed, for each strategy. By smart categories the rules
// follow the organized folder's name: a picture folder splits into picture kinds, a media
// folder into media kinds, a documents folder into document kinds without the "Documents/"
// level, a development folder into projects and source code, and any other folder by the
// category tables and, for files, the learned names first.
class CategoryDetermination final
{
public:
    CategoryDetermination(CategoryPreferencesStore &preferences, Clock &clock);

    // targetFolder: the folder being organized, also for items found deep below it.
    QString determineCategory(const QString &location, bool isDirectory, const QString &targetFolder,
                              OrganizationStrategy strategy) const;

    // "Folders", "No Extension", or the extension upper-cased and " Files" ("PDF Files").
    static QString categoryByType(bool isDirectory, const QString &extension);
    // "yyyy-MM (MMMM)" of the item's modification date, else its creation date, else now,
    // in the user's locale and time zone ("2024-03 (March)").
    QString categoryByDate(const QString &location) const;
    // The kind of a file in a picture folder, by its lower-cased name and extension.
    static QString pictureKind(const QString &lowerCasedName, const QString &extension);
    // The kind of an item in a media folder.
    static QString mediaKind(const QString &name, const QString &extension, bool isDirectory);

private:
    QString smartCategory(const QString &location, const QString &name, const QString &extension, bool isDirectory,
                          const QString &targetFolder) const;

    CategoryPreferencesStore &m_preferences;
    Clock &m_clock;
};

} // namespace halvane
