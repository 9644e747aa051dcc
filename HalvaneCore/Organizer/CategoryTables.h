#pragma once

#include <optional>

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace halvane {

// The fixed rules that name the smart category of a file (by its extension, and for images
// by its name) and of a folder (by words in its name, else by the kinds of files directly
// in it). Category paths have one or two pieces, the first always one of the organizer's
// six top-level folders. Pure apart from the folder rule's one listing; any thread.
class CategoryTables final
{
public:
    CategoryTables() = delete;

    struct FolderWords
    {
        QStringList words;
        QString category;
    };

    // The extensions of the image, video and audio rows (lower-case, no dot).
    static const QSet<QString> &imageExtensions();
    static const QSet<QString> &videoExtensions();
    static const QSet<QString> &audioExtensions();
    // The five word lists of the folder rule, in the order they are tried.
    static const QList<FolderWords> &folderWordLists();

    // Whether a lower-cased file name holds "screen shot" or "screenshot".
    static bool isScreenshotName(const QString &lowerCasedName);

    // The category path of a file: the extension (compared exactly, as passed) decides, the
    // name only tells screenshots from other images. Anything unknown is "Other".
    static QString defaultCategoryNameForExtension(const QString &extension, const QString &filename);
    // Whether the name holds one of the words as a whole word, also followed by "s" or "es".
    // Camel case splits a word ("MyProjects" → "my", "projects"); letters and numbers of any
    // script make up words, everything else separates them.
    static bool nameHasWord(const QString &name, const QStringList &words);
    // The category path of a folder: by the first word list its name matches, else (given
    // its location) by the names directly inside it, else "Documents/Folders".
    static QString defaultCategoryNameForFolder(const QString &folder, const std::optional<QString> &folderURL);
};

} // namespace halvane
