#pragma once

#include <optional>

#include <QByteArray>
#include <QtGlobal>

namespace halvane {

// A regular file open for reading. Opened without blocking, so that a pipe (which blocks
// in open) or a device (which never ends) is turned away at once: anything but a regular
// file is not opened at all. Move-only; closes its descriptor when it goes.
class ReadOnlyFile final
{
public:
    // The file a walk saw: its device, inode and size.
    struct Identity
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
    };

    // Absent when nothing readable and regular is there. followLink false: a symbolic link
    // is not followed (and so not opened).
    static std::optional<ReadOnlyFile> open(const QByteArray &path, bool followLink);
    // Opened only when it is still the file that was seen, with the size it had.
    static std::optional<ReadOnlyFile> openSeen(const QByteArray &path, const Identity &seen);

    ~ReadOnlyFile();
    ReadOnlyFile(ReadOnlyFile &&other) noexcept;
    ReadOnlyFile &operator=(ReadOnlyFile &&other) noexcept;
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    const Identity &identity() const { return m_identity; }
    // Reads up to length bytes at offset (fewer only at the end of the file); -1 on a read
    // error.
    qint64 readAt(qint64 offset, void *buffer, qint64 length) const;
    // Reads up to length bytes from the current position; -1 on a read error.
    qint64 read(void *buffer, qint64 length) const;
    // Tells the system the file will be read from start to end.
    void adviseSequential() const;

private:
    ReadOnlyFile(int descriptor, Identity identity);

    int m_descriptor = -1;
    Identity m_identity;
};

} // namespace halvane
