#pragma once

#include <QIcon>

namespace halvane {

// The icons the desktop shows for programs: this program's own (window, panel item,
// desktop entry), and the icon theme's generic application icon for an application that
// brings none.
class ApplicationIcons final
{
public:
    ApplicationIcons() = delete;

    static constexpr const char *programIconName = "halvane";

    static QIcon program();
    // The theme's "application-x-executable", or the one shipped with the program where the
    // theme has none.
    static QIcon genericApplication();
};

} // namespace halvane
