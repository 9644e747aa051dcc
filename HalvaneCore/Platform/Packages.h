#pragma once

#include <QStringView>

namespace halvane {

// A folder that the desktop shows as one item (an application bundle, a photo library):
// its name ends in ".app", ".bundle", ".framework", ".plugin" or ".photoslibrary".
class Packages final
{
public:
    Packages() = delete;

    static bool isPackageName(QStringView folderName);
};

} // namespace halvane
