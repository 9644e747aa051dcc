#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// How safe removing a finding is. The raw value (and id) is the case name.
enum class RiskLabel {
    safe,
    review,
    manual,
};

namespace RiskLabels {

const QList<RiskLabel> &allCases();
QString rawValue(RiskLabel label);
// The case whose raw value matches exactly, letter case included.
std::optional<RiskLabel> fromRawValue(const QString &rawValue);

// English texts; they are not looked up through the translation tables.
QString title(RiskLabel label);
QString systemImage(RiskLabel label);
// False only for manual: such an item is shown but can never be chosen for removal.
bool isSelectable(RiskLabel label);
QString explanation(RiskLabel label);

} // namespace RiskLabels

inline size_t qHash(RiskLabel label, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(label), seed);
}

} // namespace halvane
