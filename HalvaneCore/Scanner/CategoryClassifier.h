#pragma once

#include <optional>

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QtGlobal>

#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {

class HomeLayout;

// Decides what kind of finding a file is from its path, name and size. Rules without state;
// safe on any thread. classify runs once per file of a scan, so it works on views of the
// path and allocates nothing for ordinary (ASCII) extensions.
//
// Paths are plain absolute paths; trailing separators are ignored. Path fragments are
// plain, case-sensitive substrings; the extension (text after the last dot of the name,
// not a leading dot) is compared in lower case.
class CategoryClassifier final
{
public:
    CategoryClassifier() = delete;

    // Lower-case extensions; built once on first use.
    static const QSet<QString> &installerExtensions();
    static const QSet<QString> &archiveExtensions();

    // The first rule that holds decides; never yields duplicates. The dates do not matter.
    // Each rule that names a place of the home (Library/Caches, Library/Logs, …) also knows
    // where Linux keeps the same thing (the XDG cache, state and data folders, Flatpak
    // applications' folders), as the layout says; the designed places keep their results.
    static ScanCategory classify(const QString &path, qint64 fileSize, const QDateTime &createdDate,
                                 const std::optional<QDateTime> &lastOpenedDate, const HomeLayout &layout);
    // The same with the current layout; a walk classifying many files makes the layout once
    // and passes it.
    static ScanCategory classify(const QString &path, qint64 fileSize, const QDateTime &createdDate,
                                 const std::optional<QDateTime> &lastOpenedDate);

    // Whether the name starts with one of the screenshot prefixes, letter case included.
    // The path is not consulted.
    static bool isScreenshot(const QString &filename, const std::optional<QString> &path = std::nullopt);
};

} // namespace halvane
