/*
 * Holds the fixed extension and folder-word tables and the lookups over them. Files go through the
 * extension rows in order, and only the image row also looks at the name. Folders go through the
 * word lists by whole-word matching and, when none fits, through one listing of the folder's
 * direct contents. The tables are function-local statics, built on first use and not changed
 * afterwards.
 */
#include "HalvaneCore/Organizer/CategoryTables.h"

#include <algorithm>

#include "HalvaneCore/Foundation/TextWords.h"
#include "HalvaneCore/Platform/FolderNames.h"

namespace halvane {

namespace {

// Pairs a set of lower-case extensions with the category path its files get.
struct ExtensionRow
{
    QSet<QString> extensions;
    QString category;
    // Only the image row sets this, so a screenshot-named video still goes to "Media/Videos".
    bool screenshotsApart = false; // a screenshot's name gives "Media/Screenshots" instead
};

// The rows in the order they are tried; images are told apart from screenshots by name.
const QList<ExtensionRow> &extensionRows()
{
    // The image, video and audio rows reuse the public extension sets, so those sets and these
    // rows cannot drift apart.
    static const QList<ExtensionRow> rows{
        {{QStringLiteral("pdf")}, QStringLiteral("Documents/PDFs")},
        {{QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("pages"), QStringLiteral("rtf"),
          QStringLiteral("txt"), QStringLiteral("md")},
         QStringLiteral("Documents/Text & Notes")},
        {{QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("numbers"), QStringLiteral("csv")},
         QStringLiteral("Documents/Spreadsheets")},
        {{QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("key")}, QStringLiteral("Documents/Presentations")},
        {CategoryTables::imageExtensions(), QStringLiteral("Media/Images"), true},
        {CategoryTables::videoExtensions(), QStringLiteral("Media/Videos")},
        {CategoryTables::audioExtensions(), QStringLiteral("Media/Audio")},
        {{QStringLiteral("zip"), QStringLiteral("tar"), QStringLiteral("gz"), QStringLiteral("tgz"), QStringLiteral("bz2"),
          QStringLiteral("7z"), QStringLiteral("rar")},
         QStringLiteral("Archives")},
        {{QStringLiteral("dmg"), QStringLiteral("pkg"), QStringLiteral("iso")}, QStringLiteral("Installers")},
        {{QStringLiteral("swift"), QStringLiteral("py"), QStringLiteral("js"), QStringLiteral("ts"), QStringLiteral("html"),
          QStringLiteral("css"), QStringLiteral("json"), QStringLiteral("yml"), QStringLiteral("yaml"), QStringLiteral("sh"),
          QStringLiteral("c"), QStringLiteral("cpp"), QStringLiteral("h")},
         QStringLiteral("Development/Source Code")},
    };
    return rows;
}

bool endsWithAny(const QString &name, std::initializer_list<QLatin1StringView> suffixes)
{
    return std::ranges::any_of(suffixes, [&name](QLatin1StringView suffix) { return name.endsWith(suffix); });
}

// The words of a name: camel case split, lower-cased, cut at everything that is neither a
// letter nor a number.
QSet<QString> wordsOf(const QString &name)
{
    QString spaced;
    // At most one space is added per character, so twice the length is always enough.
    spaced.reserve(name.size() * 2);
    // Zero is not a lower-case letter, so the first character never gets a space before it.
    char32_t previous = 0;
    for (const char32_t character : name.toUcs4()) {
        // A space goes only where an upper-case letter follows a lower-case one: "MyProjects"
        // becomes "My Projects", while "PDFFiles" stays one word, "pdffiles".
        if (QChar::isUpper(character) && QChar::isLower(previous))
            spaced.append(u' ');
        spaced.append(QChar::fromUcs4(character));
        previous = character;
    }
    return TextWords::of(spaced.toLower());
}

} // namespace

const QSet<QString> &CategoryTables::imageExtensions()
{
    // "svg" is listed here, so an SVG counts as an image for the file rows and in media folders;
    // in picture folders it is tested as a vector instead.
    static const QSet<QString> extensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                          QStringLiteral("heic"), QStringLiteral("gif"), QStringLiteral("tiff"),
                                          QStringLiteral("webp"), QStringLiteral("svg")};
    return extensions;
}

const QSet<QString> &CategoryTables::videoExtensions()
{
    static const QSet<QString> extensions{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("mkv"),
                                          QStringLiteral("avi"), QStringLiteral("webm"), QStringLiteral("m4v")};
    return extensions;
}

const QSet<QString> &CategoryTables::audioExtensions()
{
    static const QSet<QString> extensions{QStringLiteral("mp3"), QStringLiteral("m4a"), QStringLiteral("wav"),
                                          QStringLiteral("flac"), QStringLiteral("aac"), QStringLiteral("aiff")};
    return extensions;
}

const QList<CategoryTables::FolderWords> &CategoryTables::folderWordLists()
{
    static const QList<FolderWords> lists{
        {{QStringLiteral("project"), QStringLiteral("dev"), QStringLiteral("development"), QStringLiteral("developer"),
          QStringLiteral("code"), QStringLiteral("source"), QStringLiteral("src"), QStringLiteral("app"),
          QStringLiteral("repo"), QStringLiteral("git"), QStringLiteral("github"), QStringLiteral("sdk")},
         QStringLiteral("Development/Projects")},
        {{QStringLiteral("photo"), QStringLiteral("video"), QStringLiteral("image"), QStringLiteral("pic"),
          QStringLiteral("picture"), QStringLiteral("art"), QStringLiteral("artwork"), QStringLiteral("drawing"),
          QStringLiteral("album"), QStringLiteral("audio"), QStringLiteral("music"), QStringLiteral("media"),
          QStringLiteral("movie"), QStringLiteral("song"), QStringLiteral("wallpaper")},
         QStringLiteral("Media/Folders")},
        {{QStringLiteral("installer"), QStringLiteral("setup")}, QStringLiteral("Installers/Folders")},
        {{QStringLiteral("archive"), QStringLiteral("backup"), QStringLiteral("zip"), QStringLiteral("extracted")},
         QStringLiteral("Archives/Folders")},
        {{QStringLiteral("class"), QStringLiteral("course"), QStringLiteral("lecture"), QStringLiteral("material"),
          QStringLiteral("study"), QStringLiteral("school"), QStringLiteral("college"), QStringLiteral("paper"),
          QStringLiteral("doc"), QStringLiteral("document"), QStringLiteral("work"), QStringLiteral("report"),
          QStringLiteral("note"), QStringLiteral("homework"), QStringLiteral("assignment")},
         QStringLiteral("Documents/Folders")},
    };
    return lists;
}

bool CategoryTables::isScreenshotName(const QString &lowerCasedName)
{
    // Narrower than the picture-folder test, which also counts "capture" and "cleanshot".
    return lowerCasedName.contains(QLatin1String("screen shot")) || lowerCasedName.contains(QLatin1String("screenshot"));
}

QString CategoryTables::defaultCategoryNameForExtension(const QString &extension, const QString &filename)
{
    for (const ExtensionRow &row : extensionRows()) {
        // Exact set lookup: "PDF" is not "pdf" and falls through to "Other".
        if (!row.extensions.contains(extension))
            continue;
        // For example, "Screen Shot 1.png" gives "Media/Screenshots" and "beach.png" gives
        // "Media/Images".
        if (row.screenshotsApart && isScreenshotName(filename.toLower()))
            return QStringLiteral("Media/Screenshots");
        return row.category;
    }
    // An empty extension also ends here.
    return QStringLiteral("Other");
}

bool CategoryTables::nameHasWord(const QString &name, const QStringList &words)
{
    const QSet<QString> tokens = wordsOf(name);
    return std::ranges::any_of(words, [&tokens](const QString &word) {
        // Plurals are matched by suffix: "pic" also matches "pics" and "class" also matches
        // "classes". Partial words never match, so "epic" does not count for "pic".
        return tokens.contains(word) || tokens.contains(word + QLatin1Char('s'))
            || tokens.contains(word + QLatin1String("es"));
    });
}

QString CategoryTables::defaultCategoryNameForFolder(const QString &folder, const std::optional<QString> &folderURL)
{
    // The first matching list wins: "Photo App" has words from both the development and the media
    // list and becomes "Development/Projects".
    for (const FolderWords &list : folderWordLists()) {
        if (nameHasWord(folder, list.words))
            return list.category;
    }
    const QString fallback = QStringLiteral("Documents/Folders");
    // Without a location, or when its contents cannot be listed, only the name decides.
    if (!folderURL)
        return fallback;
    const std::optional<QStringList> names = FolderNames::of(*folderURL);
    if (!names)
        return fallback;
    // Names are lower-cased once so that ".PY" or ".Git" match the lower-case tests below.
    QStringList lowered;
    lowered.reserve(names->size());
    for (const QString &name : *names)
        lowered.append(name.toLower());
    // Code decides before pictures, whatever the listing order.
    for (const QString &name : std::as_const(lowered)) {
        // A "main.py" or ".git" entry anywhere in the listing makes the folder a project.
        if (name == QLatin1String("package.json") || name == QLatin1String(".git")
            || endsWithAny(name, {QLatin1StringView(".swift"), QLatin1StringView(".py"), QLatin1StringView(".js")}))
            return QStringLiteral("Development/Projects");
    }
    for (const QString &name : std::as_const(lowered)) {
        if (endsWithAny(name, {QLatin1StringView(".png"), QLatin1StringView(".jpg"), QLatin1StringView(".jpeg"),
                               QLatin1StringView(".mp4")}))
            return QStringLiteral("Media/Folders");
    }
    // A listing with no matching names, including an empty folder, also gives "Documents/Folders".
    return fallback;
}

} // namespace halvane
