/*
 * Chooses the category path for one item of the folder being organized. determineCategory works
 * out the item's name and lower-cased extension once, then dispatches on the strategy. By type and
 * by date need nothing else. The smart strategy looks at the organized folder's own name first,
 * then falls back to the category tables and, for files only, to the extension preferences the
 * user taught. The preferences store and clock are held by reference and must outlive this object.
 */
#include "HalvaneCore/Organizer/CategoryDetermination.h"

#include <algorithm>

#include "HalvaneCore/Foundation/DateFormatter.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Organizer/CategoryPreferencesStore.h"
#include "HalvaneCore/Organizer/CategoryTables.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/FileSystem.h"
#include "HalvaneCore/Platform/ItemFacts.h"

namespace halvane {

namespace {

// Substring test, case-sensitive; every caller passes text that is already lower-cased.
bool containsAny(const QString &text, std::initializer_list<QLatin1StringView> parts)
{
    return std::ranges::any_of(parts, [&text](QLatin1StringView part) { return text.contains(part); });
}

// Exact comparison with each value; callers pass lower-cased extensions or folder names.
bool isAnyOf(const QString &text, std::initializer_list<QLatin1StringView> values)
{
    return std::ranges::any_of(values, [&text](QLatin1StringView value) { return text == value; });
}

} // namespace

CategoryDetermination::CategoryDetermination(CategoryPreferencesStore &preferences, Clock &clock)
    : m_preferences(preferences)
    , m_clock(clock)
{
}

QString CategoryDetermination::determineCategory(const QString &location, bool isDirectory,
                                                 const QString &targetFolder, OrganizationStrategy strategy) const
{
    const QString name = PathText::lastComponent(location).toString();
    // The extension is lower-cased here, so the table and preference lookups below see "pdf" for
    // "Report.PDF"; an item with no extension gets an empty one.
    const QString extension = FileSystem::splitName(location).extension.value_or(QString()).toLower();
    switch (strategy) {
    case OrganizationStrategy::byType:
        return categoryByType(isDirectory, extension);
    case OrganizationStrategy::byDate:
        return categoryByDate(location);
    // Smart categories leave the switch and are handled below; any strategy value not listed here
    // also ends there.
    case OrganizationStrategy::byCategory:
        break;
    }
    return smartCategory(location, name, extension, isDirectory, targetFolder);
}

QString CategoryDetermination::categoryByType(bool isDirectory, const QString &extension)
{
    if (isDirectory)
        return QStringLiteral("Folders");
    if (extension.isEmpty())
        return QStringLiteral("No Extension");
    // Upper-cases the already lower-cased extension, so "Report.Pdf" becomes "PDF Files".
    return extension.toUpper() + QStringLiteral(" Files");
}

QString CategoryDetermination::categoryByDate(const QString &location) const
{
    // When the facts or both dates are missing, the injected clock's now is used, so such an item
    // is filed under the current month.
    const std::optional<ItemFacts> facts = ItemFacts::of(location);
    QDateTime date;
    if (facts && facts->modified)
        date = *facts->modified;
    else if (facts && facts->created)
        date = *facts->created;
    else
        date = m_clock.now();
    return DateFormatter::withPattern(date, QStringLiteral("yyyy-MM (MMMM)"));
}

QString CategoryDetermination::pictureKind(const QString &lowerCasedName, const QString &extension)
{
    const QString &name = lowerCasedName;
    // Checks run in order and the first match wins, and name tests come before extension tests:
    // "chatgpt photo.heic" is "AI Generated" and "photo_logo.png" is "Banners & Graphics".
    if (containsAny(name, {QLatin1StringView("screenshot"), QLatin1StringView("screen shot"),
                           QLatin1StringView("cleanshot"), QLatin1StringView("capture")}))
        return QStringLiteral("Screenshots");
    if (containsAny(name, {QLatin1StringView("chatgpt"), QLatin1StringView("gemini"), QLatin1StringView("dall-e"),
                           QLatin1StringView("dalle"), QLatin1StringView("midjourney"), QLatin1StringView("synthetic")}))
        return QStringLiteral("AI Generated");
    if (containsAny(name, {QLatin1StringView("banner"), QLatin1StringView("showcase"), QLatin1StringView("logo"),
                           QLatin1StringView("mockup"), QLatin1StringView("flyer"), QLatin1StringView("poster"),
                           QLatin1StringView("header"), QLatin1StringView("graphic")}))
        return QStringLiteral("Banners & Graphics");
    if (isAnyOf(extension, {QLatin1StringView("heic"), QLatin1StringView("raw"), QLatin1StringView("cr2"),
                            QLatin1StringView("nef"), QLatin1StringView("dng")})
        || containsAny(name, {QLatin1StringView("img_"), QLatin1StringView("dsc_"), QLatin1StringView("photo"),
                              QLatin1StringView("whatsapp image")}))
        return QStringLiteral("Photos & Pictures");
    if (isAnyOf(extension, {QLatin1StringView("svg"), QLatin1StringView("ai"), QLatin1StringView("eps")}))
        return QStringLiteral("Vectors & Icons");
    if (extension == QLatin1String("gif"))
        return QStringLiteral("GIFs & Animations");
    // Any file not matched above lands here, whatever its extension.
    return QStringLiteral("Photos & Pictures");
}

QString CategoryDetermination::mediaKind(const QString &name, const QString &extension, bool isDirectory)
{
    const QString lowered = name.toLower();
    // Folders are named by substring, not by whole word: "Photoshop Exports" contains "photo" and
    // becomes "Images".
    if (isDirectory) {
        if (containsAny(lowered, {QLatin1StringView("image"), QLatin1StringView("photo")}))
            return QStringLiteral("Images");
        if (containsAny(lowered, {QLatin1StringView("video"), QLatin1StringView("movie")}))
            return QStringLiteral("Videos");
        if (containsAny(lowered, {QLatin1StringView("audio"), QLatin1StringView("music")}))
            return QStringLiteral("Audio");
        return QStringLiteral("Folders");
    }
    // Only image extensions split off screenshots, and only by "screen shot" or "screenshot". A
    // "capture" name therefore stays under "Images" here, unlike in a picture folder.
    if (CategoryTables::imageExtensions().contains(extension))
        return CategoryTables::isScreenshotName(lowered) ? QStringLiteral("Screenshots") : QStringLiteral("Images");
    if (CategoryTables::videoExtensions().contains(extension))
        return QStringLiteral("Videos");
    if (CategoryTables::audioExtensions().contains(extension))
        return QStringLiteral("Audio");
    return QStringLiteral("Other");
}

QString CategoryDetermination::smartCategory(const QString &location, const QString &name, const QString &extension,
                                             bool isDirectory, const QString &targetFolder) const
{
    const QString folderName = PathText::lastComponent(targetFolder).toString();
    const QString loweredFolderName = folderName.toLower();

    // Whole-word match on the organized folder's name, plurals included: "My Pictures" and "Pics"
    // qualify, but "Epic" does not. Folders inside it all go to one "Folders" group.
    if (CategoryTables::nameHasWord(folderName, {QStringLiteral("image"), QStringLiteral("photo"),
                                                 QStringLiteral("pic"), QStringLiteral("picture")}))
        return isDirectory ? QStringLiteral("Folders") : pictureKind(name.toLower(), extension);

    // Exact name only: "Media Files" is not a media folder and goes on to the rules below.
    if (loweredFolderName == QLatin1String("media"))
        return mediaKind(name, extension, isDirectory);

    if (isAnyOf(loweredFolderName, {QLatin1StringView("documents"), QLatin1StringView("document")})) {
        // Already in a documents folder: no second "Documents" level.
        QString category = isDirectory ? CategoryTables::defaultCategoryNameForFolder(name, location)
                                       : CategoryTables::defaultCategoryNameForExtension(extension, name);
        // Removes every "Documents/" in the path. "Documents/PDFs" becomes "PDFs" and a
        // subfolder's "Documents/Folders" becomes "Folders", while "Media/Images" stays whole.
        return category.remove(QStringLiteral("Documents/"));
    }

    if (isAnyOf(loweredFolderName,
                {QLatin1StringView("development"), QLatin1StringView("dev"), QLatin1StringView("code")}))
        return isDirectory ? QStringLiteral("Projects") : QStringLiteral("Source Code");

    // Folders never consult learned preferences, because those are keyed by extension and apply to
    // files only.
    if (isDirectory)
        return CategoryTables::defaultCategoryNameForFolder(name, location);
    // A learned name overrides the tables only in a folder that none of the checks above matched;
    // the store lower-cases the key again.
    if (std::optional<QString> learned = m_preferences.preferredCategory(extension))
        return *learned;
    return CategoryTables::defaultCategoryNameForExtension(extension, name);
}

} // namespace halvane
