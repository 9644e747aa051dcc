/*
 * Lists one folder's entries through a descriptor opened with O_DIRECTORY, so a path naming a file
 * fails at the open instead of reading as empty. Names are decoded from raw bytes, and the list is
 * returned unsorted.
 */
#include "HalvaneCore/Platform/FolderNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

std::optional<QStringList> FolderNames::of(const QString &folder)
{
    if (folder.isEmpty())
        return std::nullopt;
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    // On success the DIR owns the descriptor and closedir releases it; if fdopendir fails, the
    // descriptor is still ours to close.
    DIR *listing = ::fdopendir(descriptor);
    if (!listing) {
        ::close(descriptor);
        return std::nullopt;
    }
    QStringList names;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArrayView name(entry->d_name);
        if (name.isEmpty() || name == "." || name == "..")
            continue;
        if (std::optional<QString> text = PathText::fromFileSystemBytes(name))
            names.append(std::move(*text));
    }
    ::closedir(listing);
    return names;
}

} // namespace halvane
