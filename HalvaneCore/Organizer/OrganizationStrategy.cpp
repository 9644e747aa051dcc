/*
 * Maps each OrganizationStrategy to its text through one constant table, and every function here
 * reads that table.
 */
#include "HalvaneCore/Organizer/OrganizationStrategy.h"

#include <array>

#include <QHashFunctions>

namespace halvane {

namespace {

struct Traits
{
    OrganizationStrategy strategy;
    const char *rawValue;
};

// Rows must stay in the enum's order, because rawValue indexes by the enum's integer: byCategory
// 0, byDate 1, byType 2.
constexpr std::array<Traits, 3> traitsTable{{
    {OrganizationStrategy::byCategory, "Smart Categories"},
    {OrganizationStrategy::byDate, "By Date (Year & Month)"},
    {OrganizationStrategy::byType, "By File Type"},
}};

} // namespace

namespace OrganizationStrategies {

const QList<OrganizationStrategy> &allCases()
{
    static const QList<OrganizationStrategy> cases = [] {
        QList<OrganizationStrategy> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.strategy);
        return list;
    }();
    return cases;
}

QString rawValue(OrganizationStrategy strategy)
{
    // Example: byDate casts to 1 and gives "By Date (Year & Month)".
    return QString::fromLatin1(traitsTable[static_cast<std::size_t>(strategy)].rawValue);
}

std::optional<OrganizationStrategy> fromRawValue(const QString &text)
{
    for (const Traits &entry : traitsTable) {
        // Exact, case-sensitive comparison against each row; any other text gives nullopt.
        if (text == QLatin1String(entry.rawValue))
            return entry.strategy;
    }
    return std::nullopt;
}

} // namespace OrganizationStrategies

size_t qHash(OrganizationStrategy strategy, size_t seed)
{
    // Hashing the text keeps the hash in step with the strategy's identity.
    return ::qHash(OrganizationStrategies::rawValue(strategy), seed);
}

} // namespace halvane
