#pragma once

#include <QByteArray>
#include <QString>

namespace halvane {

// A folder held open by descriptor, reached without following a single symbolic link.
// Whatever happens to the path afterwards (a folder renamed, a component swapped for a
// link), operations made through the descriptor act on the folder that was checked.
// Move-only; closes its descriptor when it goes.
class OpenedFolder final
{
public:
    // Opens the folder at an absolute path that holds no symbolic link, following none: a
    // component that is a link (or was swapped for one) fails with ELOOP. Throws PlatformError.
    static OpenedFolder openWithoutLinks(const QString &canonicalPath);
    // Resolves the links in path once, then opens the result as openWithoutLinks does.
    static OpenedFolder openResolved(const QString &path);
    // openWithoutLinks one component at a time: the way taken where the kernel (or a
    // sandbox) offers no openat2.
    static OpenedFolder openWithoutLinksStepByStep(const QString &canonicalPath);

    OpenedFolder() = default;
    ~OpenedFolder();
    OpenedFolder(OpenedFolder &&other) noexcept;
    OpenedFolder &operator=(OpenedFolder &&other) noexcept;
    OpenedFolder(const OpenedFolder &) = delete;
    OpenedFolder &operator=(const OpenedFolder &) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }
    // The canonical path the folder was opened at.
    const QString &path() const { return m_path; }

private:
    OpenedFolder(int descriptor, QString path);
    static OpenedFolder open(const QString &canonicalPath, int (*openBytes)(const QByteArray &));

    int m_descriptor = -1;
    QString m_path;
};

} // namespace halvane
