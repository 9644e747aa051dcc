/*
 * Each call builds a new icon. program() loads from the Qt resources, and genericApplication()
 * asks the icon theme first.
 */
#include "HalvaneApp/Desktop/ApplicationIcons.h"

namespace halvane {

QIcon ApplicationIcons::program()
{
    return QIcon(QStringLiteral(":/halvane.svg"));
}

QIcon ApplicationIcons::genericApplication()
{
    return QIcon::fromTheme(QStringLiteral("application-x-executable"),
                            QIcon(QStringLiteral(":/icons/application-x-executable.svg")));
}

} // namespace halvane
