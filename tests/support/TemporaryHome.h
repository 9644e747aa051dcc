#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QTemporaryDir>

namespace halvane::testing {

// A home folder of its own for one test: HOME and the XDG variables point into a fresh
// temporary folder while the object lives, and are put back when it goes.
class TemporaryHome final
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const;
    QString filePath(const QString &relativePath) const;

    // Creates the folder (and its parents) and returns its absolute path.
    QString makeFolder(const QString &relativePath) const;
    // Creates the file (and its parent folders) with the given content; returns its path.
    QString makeFile(const QString &relativePath, const QByteArray &content = {}) const;
    // Creates a file whose name is exactly the given bytes (which need not be valid UTF-8)
    // in the folder, with the folders the name passes through; returns its path as bytes.
    QByteArray makeFileNamedBytes(const QString &relativeFolder, const QByteArray &name,
                                  const QByteArray &content = {}) const;

private:
    void setVariable(const char *name, const QString &value);

    QTemporaryDir m_folder;
    QHash<QByteArray, std::optional<QByteArray>> m_savedVariables;
};

} // namespace halvane::testing
