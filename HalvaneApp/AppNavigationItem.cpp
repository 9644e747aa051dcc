/*
 * Maps each sidebar destination to a fixed raw string and a symbol name through one table indexed
 * by the enum's value. The raw string is what fromRawValue matches and the suffix of the title's
 * localization key. The table's order also gives allCases().
 */
#include "HalvaneApp/AppNavigationItem.h"

#include <array>

#include "HalvaneCore/Localization/Localized.h"

namespace halvane::AppNavigationItems {

namespace {

struct Traits
{
    AppNavigationItem item;
    const char *rawValue;
    const char *systemImage;
};

// Rows must stay in enum order: traits() indexes by the enumerator's value, so a moved row would
// give another item's strings.
constexpr std::array<Traits, 10> traitsTable{{
    {AppNavigationItem::overview, "overview", "gauge.with.needle.fill"},
    {AppNavigationItem::cleanup, "cleanup", "arrow.triangle.2.circlepath"},
    {AppNavigationItem::duplicates, "duplicates", "doc.on.doc.fill"},
    {AppNavigationItem::apps, "apps", "app.badge.checkmark"},
    {AppNavigationItem::organize, "organize", "folder.badge.gearshape"},
    {AppNavigationItem::rules, "rules", "slider.horizontal.3"},
    {AppNavigationItem::agent, "agent", "wand.and.stars"},
    {AppNavigationItem::history, "history", "clock.arrow.circlepath"},
    {AppNavigationItem::privacy, "privacy", "hand.raised.shield.fill"},
    {AppNavigationItem::settings, "settings", "gearshape.fill"},
}};

const Traits &traits(AppNavigationItem item)
{
    return traitsTable[static_cast<std::size_t>(item)];
}

} // namespace

const QList<AppNavigationItem> &allCases()
{
    // Built once, on the first call, in table order.
    static const QList<AppNavigationItem> cases = [] {
        QList<AppNavigationItem> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.item);
        return list;
    }();
    return cases;
}

QString rawValue(AppNavigationItem item)
{
    return QString::fromLatin1(traits(item).rawValue);
}

std::optional<AppNavigationItem> fromRawValue(const QString &text)
{
    // A linear, case-sensitive search; text that matches no raw value gives nullopt.
    for (const Traits &entry : traitsTable) {
        if (text == QLatin1String(entry.rawValue))
            return entry.item;
    }
    return std::nullopt;
}

QString titleKey(AppNavigationItem item)
{
    // For example, organize gives "nav.organize".
    return QStringLiteral("nav.") + rawValue(item);
}

QString localizedTitle(AppNavigationItem item)
{
    return localized(titleKey(item));
}

QString systemImage(AppNavigationItem item)
{
    return QString::fromLatin1(traits(item).systemImage);
}

} // namespace halvane::AppNavigationItems
