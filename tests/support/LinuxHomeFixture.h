#pragma once

#include <QString>

#include "support/TemporaryHome.h"

namespace halvane::testing {

// A home laid out as a Debian desktop user's, lived in: a cache folder with thumbnails,
// font and browser caches and developer caches, logs in the state folder, documents and
// screenshots, an AppImage in ~/Applications with its desktop entry, data, cache and
// settings, an install folder in ~/.local/opt, and an entry of a package-manager program.
class LinuxHomeFixture
{
public:
    LinuxHomeFixture();

    QString path(const QString &relative) const { return home.filePath(relative); }

    TemporaryHome home;
    QString appImage;    // ~/Applications/Tool-1.2.AppImage
    QString installRoot; // ~/.local/opt/Editor
};

} // namespace halvane::testing
