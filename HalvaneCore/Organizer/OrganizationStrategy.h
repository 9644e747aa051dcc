#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// How the organizer groups a folder. Each case's text is at once its id, its label on the
// organizer screen and its JSON form.
enum class OrganizationStrategy {
    byCategory,
    byDate,
    byType,
};

namespace OrganizationStrategies {

const QList<OrganizationStrategy> &allCases();
// "Smart Categories", "By Date (Year & Month)", "By File Type".
QString rawValue(OrganizationStrategy strategy);
// Only an exact, case-sensitive match with one of the three texts gives a strategy.
std::optional<OrganizationStrategy> fromRawValue(const QString &rawValue);

} // namespace OrganizationStrategies

// Hashes the text, as the strategy's identity is its text.
size_t qHash(OrganizationStrategy strategy, size_t seed = 0);

} // namespace halvane
