/*
 * Maps a category and a path to a risk label: protected settings paths are checked first, then the
 * category decides, with an age test for old downloads.
 */
#include "HalvaneCore/Scanner/RiskEvaluator.h"

#include <QStringView>

#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

namespace {

// Plain case-sensitive substring tests anywhere in the path: keychain folders, preference entries
// under the prefix tested below, and property lists in any Preferences folder.
bool isProtectedSettingsPath(QStringView path)
{
    if (path.contains(QLatin1StringView("/Keychains/")))
        return true;
    if (path.contains(QLatin1StringView("/Preferences/com.apple.")))
        return true;
    return path.endsWith(QLatin1StringView(".plist")) && path.contains(QLatin1StringView("/Preferences/"));
}

} // namespace

RiskLabel RiskEvaluator::evaluateRisk(ScanCategory category, const QString &path, qint64 /*fileSize*/,
                                      const QDateTime &createdDate,
                                      const std::optional<QDateTime> & /*lastOpenedDate*/, const QDateTime &now)
{
    if (category == ScanCategory::manualReview)
        return RiskLabel::manual;
    // Trailing slashes are stripped first, so ".../Preferences/x.plist/" still ends in ".plist".
    if (isProtectedSettingsPath(PathText::withoutTrailingSeparators(path)))
        return RiskLabel::manual;

    switch (category) {
    case ScanCategory::developerCaches:
    case ScanCategory::screenshots:
    case ScanCategory::largeFiles:
    case ScanCategory::duplicates:
    case ScanCategory::appLeftovers:
    case ScanCategory::messagingMedia:
        return RiskLabel::review;
    case ScanCategory::caches:
    case ScanCategory::logs:
    case ScanCategory::trash:
    case ScanCategory::browserCaches:
        return RiskLabel::safe;
    case ScanCategory::oldDownloads: {
        // Creation dates carry fractions of a second; a week minus one millisecond is too young.
        const qint64 ageMilliseconds = createdDate.msecsTo(now);
        // An ageMilliseconds of exactly 604800000 gives safe; 604799999, or a negative age from a
        // future creation date, gives review.
        return ageMilliseconds >= safeInstallerAgeSeconds * 1000 ? RiskLabel::safe : RiskLabel::review;
    }
    case ScanCategory::manualReview:
        break;
    }
    // Every listed category except manualReview returns inside the switch, and manualReview
    // returned above, so only a value outside the listed ones ends here.
    return RiskLabel::manual;
}

RiskLabel RiskEvaluator::evaluateRisk(ScanCategory category, const QString &path, qint64 fileSize,
                                      const QDateTime &createdDate, const std::optional<QDateTime> &lastOpenedDate)
{
    return evaluateRisk(category, path, fileSize, createdDate, lastOpenedDate, Clock::system().now());
}

} // namespace halvane
