/*
 * Holds every per-label property in one table and answers each lookup from it. The rows must stay
 * in the enum's declaration order because traits indexes by the label's integer value.
 * fromRawValue is the only lookup that searches by text instead of by index.
 */
#include "HalvaneCore/Models/RiskLabel.h"

#include <array>

namespace halvane::RiskLabels {

namespace {

struct Traits
{
    RiskLabel label;
    const char *rawValue;
    const char *title;
    const char *systemImage;
    bool isSelectable;
    const char *explanation;
};

constexpr std::array<Traits, 3> traitsTable{{
    {RiskLabel::safe, "safe", "Safe", "checkmark.shield.fill", true,
     "Safe to remove. Temporary cache, log, or installer with no personal data."},
    {RiskLabel::review, "review", "Review", "exclamationmark.triangle.fill", true,
     "Review recommended. May contain personal documents, archives, or screenshots."},
    {RiskLabel::manual, "manual", "Manual", "lock.shield.fill", false,
     "Visible for information only. Protected or sensitive item that Sorrelby Mac will never automatically "
     "remove."},
}};

// Every accessor below except fromRawValue goes through this index.
const Traits &traits(RiskLabel label)
{
    return traitsTable[static_cast<std::size_t>(label)];
}

} // namespace

const QList<RiskLabel> &allCases()
{
    // Built once, on first call, from the table's row order, which matches the enum order.
    static const QList<RiskLabel> cases = [] {
        QList<RiskLabel> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.label);
        return list;
    }();
    return cases;
}

QString rawValue(RiskLabel label)
{
    return QString::fromLatin1(traits(label).rawValue);
}

std::optional<RiskLabel> fromRawValue(const QString &text)
{
    for (const Traits &entry : traitsTable) {
        // Any text that does not match a row exactly gives nullopt, including text with
        // surrounding spaces.
        if (text == QLatin1String(entry.rawValue))
            return entry.label;
    }
    return std::nullopt;
}

// The text accessors build a new QString from the table's Latin-1 literal on every call.
QString title(RiskLabel label)
{
    return QString::fromLatin1(traits(label).title);
}

QString systemImage(RiskLabel label)
{
    return QString::fromLatin1(traits(label).systemImage);
}

bool isSelectable(RiskLabel label)
{
    return traits(label).isSelectable;
}

QString explanation(RiskLabel label)
{
    return QString::fromLatin1(traits(label).explanation);
}

} // namespace halvane::RiskLabels
