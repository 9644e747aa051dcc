#include "HalvaneCore/Scanner/CategoryClassifier.h"

#include "HalvaneCore/Platform/HomeLayout.h"

#include <array>
#include <string_view>

namespace halvane {

namespace {

using namespace std::string_view_literals;

// The rules work on UTF-16 views of the path: a scan classifies every file it finds, and
// these searches allocate nothing.
using Text = std::u16string_view;

constexpr std::array installerExtensionList{u"dmg"sv, u"pkg"sv, u"iso"sv, u"appinstaller"sv};
constexpr std::array archiveExtensionList{u"zip"sv, u"tar"sv, u"gz"sv, u"tgz"sv,
                                          u"bz2"sv, u"xz"sv,  u"7z"sv, u"rar"sv};
constexpr std::array logExtension{u"log"sv};

// Path fragments, tested in this order. None begins with a slash, so whatever comes
// before them (the home folder) does not matter.
constexpr std::array developerToolFragments{
    u"Library/Developer/Xcode/DerivedData"sv,
    u"Library/Developer/Xcode/Archives"sv,
    u"Library/Developer/CoreSimulator/Caches"sv,
};

constexpr std::array browserFragments{
    u"Library/Caches/Google"sv,
    u"Library/Caches/com.apple.Safari"sv,
    u"Library/Caches/company.thebrowser.Browser"sv,
    u"Library/Caches/org.mozilla.firefox"sv,
    u"Library/Caches/com.brave.Browser"sv,
    u"Library/Caches/BraveSoftware"sv,
    u"Library/Caches/com.microsoft.edgemac"sv,
};

constexpr std::array messengerFragments{
    u"Library/Caches/com.tinyspeck.slackmacgap"sv,
    u"Library/Caches/ru.keepcoder.Telegram"sv,
    u"Library/Caches/net.whatsapp.WhatsApp"sv,
    u"Library/Caches/com.hnc.Discord"sv,
    u"Library/Caches/com.microsoft.teams2"sv,
    u"Library/Caches/ms-teams"sv,
};

constexpr std::array creativeApplicationFragments{
    u"Library/Caches/Adobe"sv,
    u"Library/Application Support/Adobe/Common/Media Cache Files"sv,
    u"Library/Caches/com.apple.FinalCut"sv,
    u"Library/Caches/com.figma.Desktop"sv,
    u"Library/Caches/com.bohemiancoding.sketch3"sv,
    u"Library/Caches/blender"sv,
    u"Library/Caches/com.canva.CanvaDesktop"sv,
};

constexpr std::array logFolders{u"/Library/Logs/"sv};
constexpr std::array cacheFolders{u"/Library/Caches/"sv};
constexpr std::array appDataFolders{u"/Library/Application Support/"sv, u"/Library/Containers/"sv};

// Every fragment and folder above contains "Library/": a path without it skips them all,
// which is what most paths of a scan do.

constexpr std::array screenshotPrefixes{
    u"Screen Shot"sv,
    u"Screenshot"sv,
    u"Capture d\u2019\u00e9cran"sv, // RIGHT SINGLE QUOTATION MARK, as the system writes it
    u"Bildschirmfoto"sv,
    u"\u30b9\u30af\u30ea\u30fc\u30f3\u30b7\u30e7\u30c3\u30c8"sv, // スクリーンショット
    u"\uc2a4\ud06c\ub9b0\uc0f7"sv,                               // 스크린샷
    u"\u622a\u5c4f"sv,                                           // 截屏
    u"\u87a2\u5e55\u622a\u5716"sv,                               // 螢幕截圖
    u"Captura de pantalla"sv,
    u"CleanShot"sv,
    u"Shot_"sv,
};

constexpr qint64 largeFileThreshold = 104857600; // 100 MiB

Text textOf(QStringView view)
{
    return Text(reinterpret_cast<const char16_t *>(view.utf16()), static_cast<std::size_t>(view.size()));
}

Text withoutTrailingSeparators(Text path)
{
    while (path.size() > 1 && path.back() == u'/')
        path.remove_suffix(1);
    return path;
}

Text lastComponent(Text path)
{
    const std::size_t slash = path.rfind(u'/');
    return slash == Text::npos ? path : path.substr(slash + 1);
}

// The text after the last dot of the name; empty when there is none or the only dot leads
// the name (a hidden name, not an extension).
Text extensionOf(Text name)
{
    const std::size_t dot = name.rfind(u'.');
    return dot == Text::npos || dot == 0 ? Text() : name.substr(dot + 1);
}

// What the path's folders (every component but the last) say, read in one pass over its
// slashes: the same answers as searching the whole path for "/.Trash/" or a trailing
// "/.Trash", for "Library/" and for "/Downloads/", without a search per rule.
struct FolderMarks
{
    bool inTrash = false;
    bool inLibrary = false;
    bool inDownloads = false;
};

FolderMarks folderMarksOf(Text path)
{
    FolderMarks marks;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find(u'/', start);
        const Text component = path.substr(start, (slash == Text::npos ? path.size() : slash) - start);
        const bool afterSlash = start > 0;
        if (slash == Text::npos) {
            marks.inTrash = marks.inTrash || (afterSlash && component == u".Trash"sv);
            return marks;
        }
        if (afterSlash) {
            marks.inTrash = marks.inTrash || component == u".Trash"sv;
            marks.inDownloads = marks.inDownloads || component == u"Downloads"sv;
        }
        marks.inLibrary = marks.inLibrary || component.ends_with(u"Library"sv);
        start = slash + 1;
    }
}

template<std::size_t N>
bool containsAny(Text path, const std::array<Text, N> &fragments)
{
    for (Text fragment : fragments) {
        if (path.find(fragment) != Text::npos)
            return true;
    }
    return false;
}

// Whether the extension, lower-cased, is in the list. For ASCII text that is an ASCII
// case-insensitive comparison; other text is lower-cased for real, since a few non-ASCII
// letters lower-case to ASCII ones (KELVIN SIGN to "k") and others only case-fold to them
// (LONG S), which a case-insensitive comparison would wrongly accept.
template<std::size_t N>
bool lowerCasedIsIn(Text extension, const std::array<Text, N> &list)
{
    if (extension.empty())
        return false;
    for (char16_t character : extension) {
        if (character >= 0x80) {
            const QString lowered =
                QStringView(extension.data(), static_cast<qsizetype>(extension.size())).toString().toLower();
            for (Text entry : list) {
                if (textOf(lowered) == entry)
                    return true;
            }
            return false;
        }
    }
    for (Text entry : list) {
        if (entry.size() != extension.size())
            continue;
        bool same = true;
        for (std::size_t index = 0; same && index < entry.size(); ++index) {
            char16_t character = extension[index];
            if (character >= u'A' && character <= u'Z')
                character += u'a' - u'A';
            same = character == entry[index];
        }
        if (same)
            return true;
    }
    return false;
}

bool startsWithScreenshotPrefix(Text name)
{
    for (Text prefix : screenshotPrefixes) {
        if (name.starts_with(prefix))
            return true;
    }
    return false;
}

bool isBelow(QStringView path, const QString &folder)
{
    return !folder.isEmpty() && path.size() > folder.size() + 1 && path.startsWith(folder)
        && path.at(folder.size()) == u'/';
}

// What a path is in the Linux layout of the home, as the layout's folders say.
enum class LinuxKind {
    none,
    cache,           // in the cache folder, or a Flatpak application's cache
    developerCache,  // in a developer tool's folder of the cache folder
    browserCache,    // a browser's cache
    messengerCache,  // a messenger's cache or media
    applicationData, // the data and state folders, a Flatpak application's data
};

struct LinuxPlace
{
    LinuxKind kind = LinuxKind::none;
    bool inTrash = false;
};

LinuxPlace linuxPlaceOf(QStringView path, const HomeLayout &layout)
{
    LinuxPlace place;
    if (const QStringView cacheName = layout.cacheFolderNameOf(path); !cacheName.isEmpty()) {
        place.kind = HomeLayout::developerCacheNames().contains(cacheName) ? LinuxKind::developerCache
                     : HomeLayout::browserCacheNames().contains(cacheName) ? LinuxKind::browserCache
                     : HomeLayout::messengerCacheNames().contains(cacheName) ? LinuxKind::messengerCache
                                                                             : LinuxKind::cache;
        return place;
    }
    if (const std::optional<HomeLayout::FlatpakPlace> flatpak = layout.flatpakPlaceOf(path)) {
        if (flatpak->kind == u"cache")
            place.kind = HomeLayout::browserFlatpakIds().contains(flatpak->id)     ? LinuxKind::browserCache
                         : HomeLayout::messengerFlatpakIds().contains(flatpak->id) ? LinuxKind::messengerCache
                                                                                   : LinuxKind::cache;
        else if (flatpak->kind == u"data")
            place.kind = LinuxKind::applicationData;
        return place;
    }
    if (isBelow(path, layout.dataHome())) {
        const QStringView relative = path.mid(layout.dataHome().size() + 1);
        place.inTrash = relative == u"Trash" || relative.startsWith(u"Trash/");
        place.kind = relative.startsWith(u"TelegramDesktop/tdata/user_data") ? LinuxKind::messengerCache
                                                                             : LinuxKind::applicationData;
        return place;
    }
    if (isBelow(path, layout.stateHome()))
        place.kind = LinuxKind::applicationData;
    return place;
}

template<std::size_t N>
QSet<QString> makeSet(const std::array<Text, N> &list)
{
    QSet<QString> set;
    for (Text entry : list)
        set.insert(QStringView(entry.data(), static_cast<qsizetype>(entry.size())).toString());
    return set;
}

} // namespace

const QSet<QString> &CategoryClassifier::installerExtensions()
{
    static const QSet<QString> extensions = makeSet(installerExtensionList);
    return extensions;
}

const QSet<QString> &CategoryClassifier::archiveExtensions()
{
    static const QSet<QString> extensions = makeSet(archiveExtensionList);
    return extensions;
}

ScanCategory CategoryClassifier::classify(const QString &path, qint64 fileSize, const QDateTime &createdDate,
                                          const std::optional<QDateTime> &lastOpenedDate)
{
    return classify(path, fileSize, createdDate, lastOpenedDate, HomeLayout::current());
}

ScanCategory CategoryClassifier::classify(const QString &path, qint64 fileSize, const QDateTime & /*createdDate*/,
                                          const std::optional<QDateTime> & /*lastOpenedDate*/,
                                          const HomeLayout &layout)
{
    const Text fullPath = withoutTrailingSeparators(textOf(path));
    const QStringView pathView(fullPath.data(), static_cast<qsizetype>(fullPath.size()));
    const Text name = lastComponent(fullPath);
    const Text extension = extensionOf(name);
    const LinuxPlace linux = linuxPlaceOf(pathView, layout);
    const FolderMarks marks = folderMarksOf(fullPath);

    if (marks.inTrash || linux.inTrash)
        return ScanCategory::trash;

    const bool inLibrary = marks.inLibrary;
    if (inLibrary) {
        if (containsAny(fullPath, developerToolFragments))
            return ScanCategory::developerCaches;
        if (containsAny(fullPath, browserFragments))
            return ScanCategory::browserCaches;
        if (containsAny(fullPath, messengerFragments))
            return ScanCategory::messagingMedia;
        if (containsAny(fullPath, creativeApplicationFragments))
            return ScanCategory::caches;
    }
    if (linux.kind != LinuxKind::none && linux.kind != LinuxKind::cache && linux.kind != LinuxKind::applicationData)
        return linux.kind == LinuxKind::developerCache ? ScanCategory::developerCaches
               : linux.kind == LinuxKind::browserCache ? ScanCategory::browserCaches
                                                        : ScanCategory::messagingMedia;
    if ((inLibrary && containsAny(fullPath, logFolders)) || lowerCasedIsIn(extension, logExtension)
        || layout.isInLinuxLogFolder(pathView))
        return ScanCategory::logs;
    if ((inLibrary && containsAny(fullPath, cacheFolders)) || linux.kind == LinuxKind::cache)
        return ScanCategory::caches;
    if (startsWithScreenshotPrefix(name))
        return ScanCategory::screenshots;
    if (lowerCasedIsIn(extension, installerExtensionList))
        return ScanCategory::oldDownloads;
    if (lowerCasedIsIn(extension, archiveExtensionList)
        && (marks.inDownloads || isBelow(pathView, layout.downloadsFolder())))
        return ScanCategory::oldDownloads;
    if ((inLibrary && containsAny(fullPath, appDataFolders)) || linux.kind == LinuxKind::applicationData)
        return ScanCategory::appLeftovers;
    return fileSize >= largeFileThreshold ? ScanCategory::largeFiles : ScanCategory::manualReview;
}

bool CategoryClassifier::isScreenshot(const QString &filename, const std::optional<QString> & /*path*/)
{
    return startsWithScreenshotPrefix(textOf(filename));
}

} // namespace halvane
