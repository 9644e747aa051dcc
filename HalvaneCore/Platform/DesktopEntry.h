#pragma once

#include <optional>

#include <QString>

namespace halvane {

// One application's desktop entry (a ".desktop" file, as the Desktop Entry Specification
// describes it), read with GLib, which knows its localized keys, escapes and Exec rules.
struct DesktopEntry
{
    QString path;
    QString fileId;                   // the file's name without ".desktop"
    QString name;                     // in the user's language where the entry has it
    std::optional<QString> version;   // the application's own, where the entry says it
    std::optional<QString> iconName;  // a theme icon name, or an icon file's path
    QString program;                  // the program Exec starts, as an absolute path; empty when unknown

    // Absent for a file that is not a readable entry of an application, and for an entry
    // that asks not to be shown (Hidden, NoDisplay).
    static std::optional<DesktopEntry> read(const QString &path);
};

} // namespace halvane
