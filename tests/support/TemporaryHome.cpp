/*
 * Gives each test its own home. The constructor points HOME and four XDG variables into a fresh
 * QTemporaryDir, saving each variable's earlier value once; the destructor empties the folder and
 * puts the variables back. The creation helpers build parents as needed and abort the process when
 * they cannot, so a test never runs on a half-made home. Environment variables belong to the whole
 * process, so two homes alive at once would override each other.
 */
#include "support/TemporaryHome.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace halvane::testing {

TemporaryHome::TemporaryHome()
{
    // Without its folder nothing here can work, so the process stops.
    if (!m_folder.isValid())
        std::abort();
    const QString home = m_folder.path();
    setVariable("HOME", home);
    setVariable("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    setVariable("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    setVariable("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    setVariable("XDG_STATE_HOME", home + QStringLiteral("/.local/state"));
    // Only the config folder is created up front. The other XDG folders appear when a file is made
    // in them.
    QDir().mkpath(home + QStringLiteral("/.config"));
}

namespace {

// Removes one entry. FTW_DEPTH visits a folder's contents before the folder, so folders are empty
// when removed. FTW_PHYS walks a link itself rather than its target.
int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    return ::remove(path);
}

} // namespace

TemporaryHome::~TemporaryHome()
{
    // By bytes: a test may leave names that are not valid UTF-8, which the folder's own
    // removal (by text) cannot name.
    ::nftw(QFile::encodeName(m_folder.path()).constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    // A variable saved with a value gets it back; one that was unset before is unset again.
    for (auto saved = m_savedVariables.cbegin(); saved != m_savedVariables.cend(); ++saved) {
        if (saved.value())
            qputenv(saved.key().constData(), *saved.value());
        else
            qunsetenv(saved.key().constData());
    }
}

QString TemporaryHome::path() const
{
    return m_folder.path();
}

QString TemporaryHome::filePath(const QString &relativePath) const
{
    return m_folder.filePath(relativePath);
}

QString TemporaryHome::makeFolder(const QString &relativePath) const
{
    const QString folder = filePath(relativePath);
    if (!QDir().mkpath(folder))
        std::abort();
    return folder;
}

QString TemporaryHome::makeFile(const QString &relativePath, const QByteArray &content) const
{
    const QString file = filePath(relativePath);
    // Parent folders are made first. WriteOnly truncates an existing file, so content replaces
    // what was there.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile output(file);
    if (!output.open(QIODevice::WriteOnly) || output.write(content) != content.size())
        std::abort();
    return file;
}

void TemporaryHome::setVariable(const char *name, const QString &value)
{
    // Only the first value is saved, so setting the same variable twice still restores the value
    // from before the home.
    if (!m_savedVariables.contains(name)) {
        m_savedVariables.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                       : std::nullopt);
    }
    qputenv(name, QFile::encodeName(value));
}

QByteArray TemporaryHome::makeFileNamedBytes(const QString &relativeFolder, const QByteArray &name,
                                             const QByteArray &content) const
{
    // For a name "a/b/c", the loop makes folder/a and then folder/a/b from their raw bytes. A
    // folder that already exists just makes mkdir fail without stopping the loop.
    const QByteArray folder = QFile::encodeName(makeFolder(relativeFolder));
    // Folders named on the way are made from their bytes too.
    for (qsizetype slash = name.indexOf('/'); slash >= 0; slash = name.indexOf('/', slash + 1))
        ::mkdir((folder + '/' + name.left(slash)).constData(), 0755);
    const QByteArray path = folder + '/' + name;
    // O_TRUNC replaces an existing file's content, and 0644 gives the usual permissions of a new
    // file.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0 || ::write(descriptor, content.constData(), size_t(content.size())) != content.size())
        std::abort();
    ::close(descriptor);
    return path;
}

} // namespace halvane::testing
