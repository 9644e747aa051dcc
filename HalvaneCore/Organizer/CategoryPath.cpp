/*
 * Splits category names on "/" and inspects the pieces: isSafe refuses any empty, "." or ".."
 * piece, and root returns the first non-empty one.
 */
#include "HalvaneCore/Organizer/CategoryPath.h"

#include <QList>

namespace halvane {

bool CategoryPath::isSafe(QStringView name)
{
    if (name.isEmpty())
        return false;
    // A leading or doubled "/" yields an empty piece.
    for (const QStringView piece : name.split(u'/')) {
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String(".."))
            return false;
    }
    return true;
}

std::optional<QString> CategoryPath::root(QStringView name)
{
    for (const QStringView piece : name.split(u'/')) {
        if (!piece.isEmpty())
            return piece.toString();
    }
    return std::nullopt;
}

} // namespace halvane
