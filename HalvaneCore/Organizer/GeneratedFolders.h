#pragma once

#include <QSet>
#include <QString>

namespace halvane {

// The names of the folders the organizer makes itself, so that it never sorts its own
// output again. Built once, read-only afterwards; any thread. Names compare exactly.
class GeneratedFolders final
{
public:
    GeneratedFolders() = delete;

    // The six top-level category folders and "Organized", whose direct contents a top-level
    // analysis takes up as well.
    static const QSet<QString> &reservedTopLevelCategories();
    // The reserved names, the sub-folders the category rules give and the auto-organizer's
    // folders.
    static const QSet<QString> &generatedFolderNames();
    // A generated name, or the shape of a by-type folder ("PDF Files") or a by-date folder
    // ("2024-03 (March)"). Learned category names are the engine's to add.
    static bool hasGeneratedName(const QString &name);
};

} // namespace halvane
