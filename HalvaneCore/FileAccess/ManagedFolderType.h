#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// The standard folders the program offers to manage, in the order of every list of them.
// The raw value (and id) is the case name.
enum class ManagedFolderType {
    downloads,
    documents,
    desktop,
    pictures,
    caches,
};

namespace ManagedFolderTypes {

const QList<ManagedFolderType> &allCases();
QString rawValue(ManagedFolderType type);
// Only the exact case name gives a type ("Downloads" gives none).
std::optional<ManagedFolderType> fromRawValue(const QString &rawValue);
// English, shown as is: these are not translated.
QString title(ManagedFolderType type);
// The platform's symbol name ("folder.fill").
QString systemImage(ManagedFolderType type);
// Where the folder lies: the user's standard folder, else the fallback under the home
// folder ("Downloads", ..., "Library/Caches"). Worked out on every call; it neither tests
// nor creates the folder.
QString defaultURL(ManagedFolderType type);

} // namespace ManagedFolderTypes

// Hashes the raw value, as the type's identity is its raw value.
size_t qHash(ManagedFolderType type, size_t seed = 0);

} // namespace halvane
