#include "HalvaneCore/Platform/Packages.h"

#include <QString>

namespace halvane {

// Case-sensitive suffix match: "Mail.app" counts, "Mail.APP" does not.
bool Packages::isPackageName(QStringView folderName)
{
    static constexpr QLatin1String suffixes[] = {
        QLatin1String(".app"), QLatin1String(".bundle"), QLatin1String(".framework"),
        QLatin1String(".plugin"), QLatin1String(".photoslibrary")};
    for (QLatin1String suffix : suffixes) {
        if (folderName.endsWith(suffix))
            return true;
    }
    return false;
}

} // namespace halvane
