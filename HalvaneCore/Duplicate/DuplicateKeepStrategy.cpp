/*
 * Maps each keep strategy to its stored text through one table. The list of cases, both directions
 * of conversion and the hash are all derived from that table.
 */
#include "HalvaneCore/Duplicate/DuplicateKeepStrategy.h"

#include <array>

#include <QHashFunctions>

namespace halvane {

namespace {

struct Traits
{
    DuplicateKeepStrategy strategy;
    const char *rawValue;
};

// rawValue indexes this table by the enum's value, so the rows must stay in the enum's declaration
// order.
constexpr std::array<Traits, 2> traitsTable{{
    {DuplicateKeepStrategy::keepOldest, "Keep Oldest File"},
    {DuplicateKeepStrategy::keepShortestPath, "Keep Shortest Path"},
}};

} // namespace

namespace DuplicateKeepStrategies {

const QList<DuplicateKeepStrategy> &allCases()
{
    // Built once, on the first call, in table order.
    static const QList<DuplicateKeepStrategy> cases = [] {
        QList<DuplicateKeepStrategy> list;
        for (const Traits &entry : traitsTable)
            list.append(entry.strategy);
        return list;
    }();
    return cases;
}

QString rawValue(DuplicateKeepStrategy strategy)
{
    return QString::fromLatin1(traitsTable[static_cast<std::size_t>(strategy)].rawValue);
}

std::optional<DuplicateKeepStrategy> fromRawValue(const QString &text)
{
    for (const Traits &entry : traitsTable) {
        // A linear scan; text that matches no row gives nullopt.
        if (text == QLatin1String(entry.rawValue))
            return entry.strategy;
    }
    return std::nullopt;
}

} // namespace DuplicateKeepStrategies

size_t qHash(DuplicateKeepStrategy strategy, size_t seed)
{
    return ::qHash(DuplicateKeepStrategies::rawValue(strategy), seed);
}

} // namespace halvane
