#pragma once

#include <optional>

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace halvane {

// Text operations on plain paths; nothing here touches the disk.
class PathText final
{
public:
    PathText() = delete;

    // The path without slashes at its end ("/" stays "/").
    static QStringView withoutTrailingSeparators(QStringView path);
    // The last component, after trailing slashes are dropped; "/" for the root.
    static QStringView lastComponent(QStringView path);
    // The folder holding the last component ("/" for an item directly in the root, and for
    // the root itself).
    static QStringView parentFolder(QStringView path);
    // Whether path is folder itself or lies below it, component by component: "/a/b" is
    // inside "/a", "/ab" is not. Both as plain texts; a trailing slash of folder is ignored.
    static bool isInsideOrEqual(QStringView path, QStringView folder);
    // The folder and a name (or a relative path) with exactly one separator between them.
    static QString joined(QStringView folder, QStringView name);

    // The text of a name or path as the file system gave it, or absent when the bytes are
    // not valid UTF-8: such a name decodes to a look-alike that names another file (or
    // none), so it is never turned into text that could be acted on.
    static std::optional<QString> fromFileSystemBytes(QByteArrayView bytes);
};

} // namespace halvane
