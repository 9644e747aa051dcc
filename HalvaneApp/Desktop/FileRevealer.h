#pragma once

#include <functional>

#include <QString>

class QObject;

namespace halvane {

class DesktopServices;

// Reveal in the file browser, the same for every screen: the file manager shows the item
// selected; where none answers, the item's folder is opened; where that fails too, the
// screen is told what to say.
class FileRevealer final
{
public:
    explicit FileRevealer(DesktopServices &desktop);

    // The screen's sentence when nothing could show the item.
    static QString failureText(const QString &path);

    // onFailure gets failureText(path), on context's thread, unless context is gone.
    void reveal(const QString &path, QObject *context, std::function<void(const QString &)> onFailure) const;

private:
    DesktopServices &m_desktop;
};

} // namespace halvane
