#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// What happened to a journalled item. Stored as its text value (the case name).
enum class JournalAction {
    trashed,
    restored,
    moved,
};

namespace JournalActions {

const QList<JournalAction> &allCases();
QString rawValue(JournalAction action);
// The case whose text matches exactly; any other text is no action.
std::optional<JournalAction> fromRawValue(const QString &rawValue);

} // namespace JournalActions

inline size_t qHash(JournalAction action, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(action), seed);
}

} // namespace halvane
