#pragma once

#include <QString>

namespace halvane {

// An exclusive advisory lock (flock) on a lock file, held while the object lives. It
// serializes processes of the system that share one file; it does not serialize threads.
class FileLock final
{
public:
    // Blocks until the lock is held. When the lock file cannot be opened the object holds
    // nothing (isHeld() is false) and the caller goes on unserialized.
    explicit FileLock(const QString &lockFilePath);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool isHeld() const { return m_descriptor >= 0; }

private:
    int m_descriptor = -1;
};

} // namespace halvane
