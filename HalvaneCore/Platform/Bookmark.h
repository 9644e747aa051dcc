#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

namespace halvane {

// A persistent grant to a folder: an opaque, versioned token holding the folder's path and
// the device and inode it had when the token was made. Access needs no starting or stopping
// on Linux, so a token only gives the location back and tells when it needs remaking.
class Bookmark final
{
public:
    Bookmark() = delete;

    // Throws PlatformError when nothing is at resolvedPath.
    static QByteArray create(const QString &resolvedPath);

    struct Resolution
    {
        QString path;
        // Something else now lies at the path (another device or inode): make a new token.
        bool isStale = false;

        friend bool operator==(const Resolution &, const Resolution &) = default;
    };
    // Absent when the token cannot be read or nothing is at its path any more.
    static std::optional<Resolution> resolve(const QByteArray &token);
};

} // namespace halvane
