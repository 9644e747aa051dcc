#pragma once

#include <QString>
#include <QStringView>

namespace halvane {

// Text operations on plain paths; nothing here touches the disk.
class PathText final
{
public:
    PathText() = delete;

    // The path without slashes at its end ("/" stays "/").
    static QStringView withoutTrailingSeparators(QStringView path);
    // The last component, after trailing slashes are dropped; "/" for the root.
    static QStringView lastComponent(QStringView path);
};

} // namespace halvane
