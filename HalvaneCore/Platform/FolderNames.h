#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace halvane {

// The names directly in a folder, hidden ones included, for rules that look at names only
// (a project's marker files, the kinds of files a folder holds).
class FolderNames final
{
public:
    FolderNames() = delete;

    // In the order the file system lists them; absent when the folder cannot be read. A
    // name that is not valid UTF-8 is left out: decoded, it would read as another name.
    static std::optional<QStringList> of(const QString &folder);
};

} // namespace halvane
