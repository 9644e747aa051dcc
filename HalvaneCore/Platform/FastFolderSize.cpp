/*
 * Sums the sizes of regular files below a folder with a depth-first walk: a stack of byte paths,
 * each popped folder opened, listed with readdir and closed before the next. The two public calls
 * differ only in the Scope passed to sizeBelow, which picks the filter for hidden names and for
 * folders not entered.
 */
#include "HalvaneCore/Platform/FastFolderSize.h"

#include <cstring>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "HalvaneCore/Platform/Packages.h"

namespace halvane {

namespace {

// True for exactly "node_modules" and "Pods" and for any name ending in ".photoslibrary", compared
// as bytes: "My.photoslibrary" is left out, "Pods2" is entered.
bool isSkippedByScan(const char *name)
{
    const std::size_t length = std::strlen(name);
    constexpr std::string_view photoLibrary = ".photoslibrary";
    return std::strcmp(name, "node_modules") == 0 || std::strcmp(name, "Pods") == 0
        || (length >= photoLibrary.size()
            && std::memcmp(name + length - photoLibrary.size(), photoLibrary.data(), photoLibrary.size()) == 0);
}

bool isPackage(const char *name)
{
    return Packages::isPackageName(QString::fromUtf8(name));
}

enum class Scope { visibleContent, everything };

// Only folders below path are filtered; path itself is opened whatever its name. A file with
// several hard links adds its size once per name met.
qint64 sizeBelow(const QString &path, Scope scope)
{
    qint64 total = 0;
    std::vector<QByteArray> stack{QFile::encodeName(path)};
    while (!stack.empty()) {
        const QByteArray folderPath = std::move(stack.back());
        stack.pop_back();
        const int descriptor = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        DIR *folder = ::fdopendir(descriptor);
        if (!folder) {
            ::close(descriptor);
            continue;
        }
        while (const dirent *entry = ::readdir(folder)) {
            const char *name = entry->d_name;
            // Skips an empty name and the "." and ".." entries, which would revisit this folder or
            // climb out of the walk.
            if (name[0] == '\0' || (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))))
                continue;
            if (scope == Scope::visibleContent && name[0] == '.')
                continue;
            unsigned char type = entry->d_type;
            struct stat status {};
            bool haveStatus = false;
            // Some file systems report no types in their listings: ask the entry itself.
            if (type == DT_UNKNOWN) {
                if (::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                haveStatus = true;
                // Anything neither folder nor regular file is treated as a link, so it is neither
                // entered nor counted.
                type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_LNK;
            }
            if (type == DT_DIR) {
                const bool skipped = scope == Scope::visibleContent ? isSkippedByScan(name) : isPackage(name);
                if (!skipped)
                    stack.push_back(folderPath + '/' + name);
            } else if (type == DT_REG) {
                // Reuses the status read for an unknown type; otherwise reads it now, and a file
                // gone in between adds nothing.
                if (haveStatus || ::fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                    total += status.st_size;
            }
        }
        ::closedir(folder);
    }
    return total;
}

} // namespace

qint64 FastFolderSize::atPath(const QString &path)
{
    return sizeBelow(path, Scope::visibleContent);
}

qint64 FastFolderSize::everythingBelow(const QString &path)
{
    return sizeBelow(path, Scope::everything);
}

} // namespace halvane
