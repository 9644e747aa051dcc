#pragma once

#include <QString>

namespace halvane::testing {

// A small tmpfs mounted on a folder for one test, so that a test can have a second file
// system. Mounting needs root; when it fails, error() says why and the test skips.
class TemporaryMount final
{
public:
    // Creates the folder when missing and mounts an 8 MB tmpfs on it.
    explicit TemporaryMount(QString folder);
    ~TemporaryMount();
    TemporaryMount(const TemporaryMount &) = delete;
    TemporaryMount &operator=(const TemporaryMount &) = delete;

    bool isMounted() const { return m_mounted; }
    QString error() const { return m_error; }
    QString path() const { return m_folder; }

    // Mounts again with other options ("ro", "rw"); false when that fails.
    bool remount(const QString &options);
    // Unmounts now; the destructor does it otherwise.
    void unmount();

private:
    QString m_folder;
    QString m_error;
    bool m_mounted = false;
};

} // namespace halvane::testing
