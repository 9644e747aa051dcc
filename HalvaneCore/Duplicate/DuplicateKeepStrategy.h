#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// Which copy of each duplicate group the finder keeps when it preselects the others. The
// raw value is at once the id, the label on the duplicates screen and the JSON form.
enum class DuplicateKeepStrategy {
    keepOldest,       // the copy with the earliest creation date
    keepShortestPath, // the copy whose full path has the fewest characters
};

namespace DuplicateKeepStrategies {

const QList<DuplicateKeepStrategy> &allCases();
// "Keep Oldest File", "Keep Shortest Path".
QString rawValue(DuplicateKeepStrategy strategy);
// Only an exact, case-sensitive match gives a strategy.
std::optional<DuplicateKeepStrategy> fromRawValue(const QString &rawValue);

} // namespace DuplicateKeepStrategies

// Hashes the text, as the strategy's identity is its text.
size_t qHash(DuplicateKeepStrategy strategy, size_t seed = 0);

} // namespace halvane
