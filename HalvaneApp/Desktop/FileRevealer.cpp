/*
 * Chains three steps for a single local file. It first calls showItems with the file's URL, then
 * openUrl on its parent folder, and finally calls the caller's onFailure with a ready sentence.
 */
#include "HalvaneApp/Desktop/FileRevealer.h"

#include <QUrl>

#include "HalvaneApp/Desktop/DesktopServices.h"
#include "HalvaneCore/Foundation/PathText.h"

namespace halvane {

FileRevealer::FileRevealer(DesktopServices &desktop)
    : m_desktop(desktop)
{
}

// The sentence names only the last path component, not the whole path.
QString FileRevealer::failureText(const QString &path)
{
    return QStringLiteral("No file browser could show \u201c%1\u201d.").arg(PathText::lastComponent(path));
}

void FileRevealer::reveal(const QString &path, QObject *context, std::function<void(const QString &)> onFailure) const
{
    // The reply lambda captures the desktop by pointer rather than this, so it does not need the
    // revealer object. The desktop itself must still outlive the call.
    DesktopServices *desktop = &m_desktop;
    m_desktop.showItems({QUrl::fromLocalFile(path)}, context,
                        [desktop, path, onFailure = std::move(onFailure)](bool shown) {
                            if (shown)
                                return;
                            // Without a file manager service, its folder is the next best place.
                            const QString folder = PathText::parentFolder(path).toString();
                            // onFailure is reached only when the file manager did not answer and
                            // the folder could not be opened either.
                            if (!desktop->openUrl(QUrl::fromLocalFile(folder)))
                                onFailure(failureText(path));
                        });
}

} // namespace halvane
