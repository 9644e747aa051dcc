/*
 * Returns a non-empty HOME, else this user's password-database home, else "/"; the first two are
 * cleaned paths.
 */
#include "HalvaneCore/Platform/HomeFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace halvane {

QString HomeFolder::path()
{
    const QByteArray fromEnvironment = qgetenv("HOME");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(QFile::decodeName(fromEnvironment));
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_dir)
        return QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    return QStringLiteral("/");
}

} // namespace halvane
