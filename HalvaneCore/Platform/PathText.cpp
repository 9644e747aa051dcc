#include "HalvaneCore/Platform/PathText.h"

namespace halvane {

QStringView PathText::withoutTrailingSeparators(QStringView path)
{
    // Stops at one character, so "/" and "///" both stay "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QStringView PathText::lastComponent(QStringView path)
{
    const QStringView trimmed = withoutTrailingSeparators(path);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    // With no slash, lastIndexOf gives -1 and the whole text is kept: "a/b/" gives "b", and "name"
    // gives "name".
    return trimmed.sliced(trimmed.lastIndexOf(u'/') + 1);
}

} // namespace halvane
