#include "support/TemporaryHome.h"

#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace halvane::testing {

TemporaryHome::TemporaryHome()
{
    if (!m_folder.isValid())
        std::abort();
    const QString home = m_folder.path();
    setVariable("HOME", home);
    setVariable("XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    setVariable("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    setVariable("XDG_CACHE_HOME", home + QStringLiteral("/.cache"));
    setVariable("XDG_STATE_HOME", home + QStringLiteral("/.local/state"));
    QDir().mkpath(home + QStringLiteral("/.config"));
}

TemporaryHome::~TemporaryHome()
{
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
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile output(file);
    if (!output.open(QIODevice::WriteOnly) || output.write(content) != content.size())
        std::abort();
    return file;
}

void TemporaryHome::setVariable(const char *name, const QString &value)
{
    if (!m_savedVariables.contains(name)) {
        m_savedVariables.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                                       : std::nullopt);
    }
    qputenv(name, QFile::encodeName(value));
}

} // namespace halvane::testing
