/*
 * Lowercases the request, reads its words, and picks a folder from a fixed table. It then takes an
 * age in days and a size in bytes from a "<number><unit>" phrase or from fallback words, and sets
 * intent flags. A fixed order of branches (organize, screenshots, installers, caches or logs,
 * everything else) shapes one filter, action, destination and explanation. The result is wrapped
 * in a one-step plan with fresh random identifiers and the clock's time. The helpers are pure
 * functions over the constant tables.
 */
#include "HalvaneCore/Agent/OfflineHeuristicParser.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <QRegularExpression>
#include <QSet>

#include "HalvaneCore/Foundation/Identifiers.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Foundation/TextWords.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/HomeLayout.h"

namespace halvane {

namespace {

using Words = std::initializer_list<const char *>;

struct FolderRow
{
    Words words;
    const char *folder; // in the designed layout
};

// Rows are tried in table order and the first row with any of its words present wins, so
// "downloads and documents" picks Downloads.
const FolderRow folderRows[] = {
    {{"download", "downloads"}, "~/Downloads"},
    {{"desktop"}, "~/Desktop"},
    {{"document", "documents"}, "~/Documents"},
    {{"picture", "pictures", "photo", "photos"}, "~/Pictures"},
    {{"cache", "caches"}, "~/Library/Caches"},
    {{"log", "logs"}, "~/Library/Logs"},
};

struct Quantity
{
    const char *word;
    qint64 value;
};

// Month and year are fixed at 30 and 365 days, so "2 months" gives 60 days.
constexpr Quantity ageUnits[] = {{"day", 1}, {"week", 7}, {"month", 30}, {"year", 365}};
// Any of these units that begins with 'g' is counted in gibibytes; the rest are counted in
// mebibytes.
constexpr const char *sizeUnits[] = {"gb", "gig", "gigabyte", "mb", "meg", "megabyte"};
constexpr Quantity numberWords[] = {
    {"a", 1},    {"an", 1},    {"one", 1},   {"two", 2},   {"three", 3}, {"four", 4},
    {"five", 5}, {"six", 6},   {"seven", 7}, {"eight", 8}, {"nine", 9},  {"ten", 10},
};

struct SizeWordRow
{
    Words words;
    qint64 bytes;
};

// These rows apply only when no "<number><unit>" phrase gives a size. The first row holding any
// word wins, so a request with both "gb" and "large" gets 1073741824 bytes, while a lone "big"
// gets 524288000.
const SizeWordRow sizeWordRows[] = {
    {{"gb", "gigabyte", "gigabytes"}, Q_INT64_C(1073741824)},
    {{"mb", "megabyte", "megabytes"}, Q_INT64_C(104857600)},
    {{"huge", "large", "big"}, Q_INT64_C(524288000)},
};

constexpr qint64 mebibyte = Q_INT64_C(1048576);
// This is 200 × 1048576 bytes, the minimum size set for a request that yields neither a size nor
// an age.
constexpr qint64 defaultQuerySize = Q_INT64_C(209715200);
constexpr qint64 oldAgeDays = 30;
constexpr qint64 screenshotAgeDays = 30;
constexpr qint64 installerAgeDays = 7;

bool containsAny(const QSet<QString> &words, Words list)
{
    return std::any_of(list.begin(), list.end(),
                       [&words](const char *word) { return words.contains(QLatin1String(word)); });
}

QString alternation(QStringList words)
{
    // Longest first, so that "a" is tried after "an" and "gig" after "gigabyte".
    std::stable_sort(words.begin(), words.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return words.join(QLatin1Char('|'));
}

bool isAsciiDigits(const QString &text)
{
    // Only ASCII digit runs are read as numbers. Under Unicode properties, \d also matches other
    // scripts' digits; such runs fall through to the number-word lookup, find no match and give no
    // quantity.
    return !text.isEmpty()
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The first "<number><unit>" of the text: digits or a number word, optional white space,
// a unit, an optional plural "s", on word boundaries. Absent when there is none, when the
// number cannot be read or when it is not above zero.
std::optional<std::pair<qint64, QString>> extractQuantity(const QStringList &units, const QString &text)
{
    QStringList numbers;
    for (const Quantity &number : numberWords)
        numbers.append(QLatin1String(number.word));
    // Unicode properties: word boundaries and digits as in every script, not only ASCII.
    const QRegularExpression pattern(QStringLiteral("\\b(\\d+|%1)\\s*(%2)s?\\b").arg(alternation(numbers),
                                                                                     alternation(units)),
                                     QRegularExpression::UseUnicodePropertiesOption);
    // Only the first match counts: in "0 days or 2 weeks" it is "0 days", which is refused, and
    // the later phrase is never tried. The optional s lets "3 weeks" capture the unit "week".
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString number = match.captured(1);
    std::optional<qint64> value;
    bool readable = false;
    if (isAsciiDigits(number)) {
        // A digit run too long for 64 bits leaves readable false, so no value is set and the
        // quantity is absent.
        const qint64 digits = number.toLongLong(&readable);
        if (readable)
            value = digits;
    }
    if (!value) {
        for (const Quantity &word : numberWords) {
            if (number == QLatin1String(word.word))
                value = word.value;
        }
    }
    // Zero is refused like an unreadable number, so the callers go on to their fallback words.
    if (!value || *value <= 0)
        return std::nullopt;
    return std::pair{*value, match.captured(2)};
}

// A quantity that would not fit in 64 bits counts as none.
std::optional<qint64> product(qint64 count, qint64 unit)
{
    qint64 result = 0;
    // qMulOverflow reports overflow instead of wrapping, so "30000000000000000 years" gives no age
    // rather than a wrapped value.
    if (qMulOverflow(count, unit, &result))
        return std::nullopt;
    return result;
}

std::optional<qint64> ageInDays(const QString &text, const QSet<QString> &words)
{
    QStringList units;
    for (const Quantity &unit : ageUnits)
        units.append(QLatin1String(unit.word));
    // Example: "older than 3 weeks" matches "3 weeks", the unit is "week" and the age is 3 × 7 =
    // 21 days. An overflowing product falls through to the word check below.
    if (const auto quantity = extractQuantity(units, text)) {
        for (const Quantity &unit : ageUnits) {
            if (quantity->second == QLatin1String(unit.word)) {
                if (const std::optional<qint64> days = product(quantity->first, unit.value))
                    return days;
            }
        }
    }
    if (containsAny(words, {"old", "older", "stale"}))
        return oldAgeDays;
    return std::nullopt;
}

std::optional<qint64> sizeInBytes(const QString &text, const QSet<QString> &words)
{
    QStringList units;
    for (const char *unit : sizeUnits)
        units.append(QLatin1String(unit));
    if (const auto quantity = extractQuantity(units, text)) {
        // Every unit is first taken as mebibytes, then scaled by 1024 for a 'g' unit. "2gb" gives
        // 2 × 1048576 × 1024 = 2147483648 bytes, and "500 megs" gives 524288000.
        std::optional<qint64> bytes = product(quantity->first, mebibyte);
        if (bytes && quantity->second.startsWith(u'g'))
            bytes = product(*bytes, 1024);
        if (bytes)
            return bytes;
    }
    for (const SizeWordRow &row : sizeWordRows) {
        if (containsAny(words, row.words))
            return row.bytes;
    }
    return std::nullopt;
}

QStringList extensionList(Words extensions)
{
    QStringList list;
    for (const char *extension : extensions)
        list.append(QLatin1String(extension));
    return list;
}

} // namespace

OfflineHeuristicParser::OfflineHeuristicParser(const Clock &clock)
    : m_clock(clock)
{
}

CleaningPlan OfflineHeuristicParser::parse(const QString &prompt,
                                           const std::optional<QString> &defaultManagedFolder) const
{
    // Matching works on the lowercased, trimmed text, while the plan keeps the prompt as typed.
    const QString text = prompt.toLower().trimmed();
    const QSet<QString> words = TextWords::of(text);
    const HomeLayout layout = HomeLayout::current();

    QString folder = defaultManagedFolder ? *defaultManagedFolder : layout.resolve(QStringLiteral("~/Downloads"));
    for (const FolderRow &row : folderRows) {
        if (containsAny(words, row.words)) {
            folder = layout.resolve(QLatin1String(row.folder));
            break;
        }
    }

    // Both values are read from the whole text and set on the filter for every branch. The
    // screenshot and installer branches set the age again, using their own default when none was
    // read.
    const std::optional<qint64> age = ageInDays(text, words);
    const std::optional<qint64> size = sizeInBytes(text, words);

    // The two-word spelling can never be one entry of the word set, so it is searched for in the
    // text itself.
    const bool screenshotIntent =
        containsAny(words, {"screenshot", "screenshots"}) || text.contains(QLatin1String("screen shot"));
    const bool installerIntent = containsAny(words, {"installer", "installers", "dmg", "dmgs", "pkg", "pkgs"});
    const bool cacheIntent = containsAny(words, {"cache", "caches"});
    const bool logIntent = containsAny(words, {"log", "logs"});
    const bool organizeIntent = containsAny(
        words, {"organize", "organise", "sort", "tidy", "arrange", "categorize", "categorise", "group"});
    const bool deleteIntent = containsAny(words, {"delete", "trash", "remove", "clean", "clear", "purge", "free"});

    CleaningFilter filter;
    filter.setMinimumAgeDays(age);
    filter.setMinimumSizeBytes(size);
    QString target = folder;
    PlannedAction action = PlannedAction::trash;
    std::optional<QString> destination;
    QString explanation;
    QString summary;

    // Branches are tried in this order, so one intent shadows the next. "organize screenshots"
    // moves files, while "delete old installers and logs" takes the installer branch and never
    // sets the logs category.
    if (organizeIntent && !deleteIntent) {
        if (screenshotIntent) {
            filter.setCategories(QList{ScanCategory::screenshots});
            filter.setExtensions(extensionList({"png", "jpg", "jpeg"}));
        } else if (installerIntent) {
            filter.setExtensions(extensionList({"dmg", "pkg", "iso"}));
        }
        action = PlannedAction::move;
        // The destination is the very folder scanned, so items are regrouped inside it rather than
        // taken elsewhere.
        destination = folder;
        const QString last = PathText::lastComponent(folder).toString();
        explanation = QStringLiteral("Organize files directly into categorized subfolders inside %1.").arg(last);
        summary = QStringLiteral("Organize %1 into structured categories.").arg(last);
    } else if (screenshotIntent) {
        // Example: "trash screenshots" with no age gives 30 days, while "screenshots older than 2
        // weeks" keeps 14.
        const qint64 days = age.value_or(screenshotAgeDays);
        filter.setCategories(QList{ScanCategory::screenshots});
        filter.setExtensions(extensionList({"png", "jpg", "jpeg"}));
        filter.setMinimumAgeDays(days);
        explanation = QStringLiteral("Move screenshots older than %1 days to Trash.").arg(days);
        summary = QStringLiteral("Find and trash old screenshots.");
    } else if (installerIntent) {
        const qint64 days = age.value_or(installerAgeDays);
        // Installers are always looked for in Downloads, whatever folder word or default folder
        // was found above.
        target = layout.resolve(QStringLiteral("~/Downloads"));
        filter.setCategories(QList{ScanCategory::oldDownloads});
        filter.setExtensions(extensionList({"dmg", "pkg", "iso", "zip"}));
        filter.setMinimumAgeDays(days);
        explanation = QStringLiteral("Clean downloaded installer packages (.dmg, .pkg) older than %1 days.").arg(days);
        summary = QStringLiteral("Clean leftover disk images and installer packages.");
    } else if (cacheIntent || logIntent) {
        // When both words appear, both categories are set. The target is then the caches folder,
        // because its table row comes before the logs row, unless an earlier folder word also
        // appears.
        QList<ScanCategory> categories;
        if (cacheIntent)
            categories.append(ScanCategory::caches);
        if (logIntent)
            categories.append(ScanCategory::logs);
        filter.setCategories(categories);
        explanation = QStringLiteral("Remove safe temporary caches and log files to reclaim disk space.");
        summary = QStringLiteral("Reclaim space from system/user caches and logs.");
    } else {
        if (size)
            filter.setCategories(QList{ScanCategory::largeFiles});
        const bool foundNothing = !size && !age;
        // With neither a size nor an age the filter would admit any file in the folder, so a
        // minimum size is set and the step is only reviewed. "delete junk" becomes a review of
        // files of at least 209715200 bytes.
        if (foundNothing)
            filter.setMinimumSizeBytes(defaultQuerySize);
        // Trash needs both a found criterion and a delete word: "files over 2 gb" is reviewed,
        // while "delete files over 2 gb" is trashed.
        action = !foundNothing && deleteIntent ? PlannedAction::trash : PlannedAction::review;
        explanation = action == PlannedAction::trash
                          ? QStringLiteral("Trash unneeded files matching query criteria.")
                          : QStringLiteral("Review candidate files matching query criteria.");
        summary = QStringLiteral("Query candidate files matching criteria for review.");
    }

    // The plan has one step only, and its destination is set only by the organize branch.
    CleaningPlanStep step(Identifiers::makeRandom(), target, filter, action, destination, explanation);
    return CleaningPlan(Identifiers::makeRandom(), prompt, {step}, summary, true, m_clock.now());
}

} // namespace halvane
