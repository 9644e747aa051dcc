#pragma once

#include <functional>

#include <QList>
#include <QUrl>

class QObject;

namespace halvane {

// What the screens ask of the desktop beyond their own window: a file manager that shows
// items, and the default handler of a location. Screens reach it only through this
// interface, so that tests hand in a fake.
class DesktopServices
{
public:
    virtual ~DesktopServices() = default;

    // Asks the file manager to show the items, selected. done(true) once it has taken the
    // request, done(false) when no file manager answered. done is called on context's
    // thread, later, and never once context is gone.
    virtual void showItems(const QList<QUrl> &items, QObject *context, std::function<void(bool)> done) = 0;
    // Opens the location with the desktop's default handler; false when nothing took it.
    virtual bool openUrl(const QUrl &url) = 0;
};

} // namespace halvane
