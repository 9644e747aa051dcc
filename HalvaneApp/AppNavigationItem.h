#pragma once

#include <optional>

#include <QList>
#include <QString>

namespace halvane {

// The ten destinations of the main window's sidebar, in sidebar order.
enum class AppNavigationItem {
    overview,
    cleanup,
    duplicates,
    apps,
    organize,
    rules,
    agent,
    history,
    privacy,
    settings,
};

namespace AppNavigationItems {

const QList<AppNavigationItem> &allCases();
QString rawValue(AppNavigationItem item);
std::optional<AppNavigationItem> fromRawValue(const QString &rawValue);
// "nav." followed by the raw value.
QString titleKey(AppNavigationItem item);
// Looked up on every call, so it follows the interface language.
QString localizedTitle(AppNavigationItem item);
QString systemImage(AppNavigationItem item);

} // namespace AppNavigationItems

} // namespace halvane
