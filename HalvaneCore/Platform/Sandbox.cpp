/*
 * Reads Flatpak's info file by hand as INI text, line by line, looking only at the filesystems key
 * of the [Context] section.
 */
#include "HalvaneCore/Platform/Sandbox.h"

#include <QFile>
#include <QStringList>

namespace halvane {

QString Sandbox::defaultInfoFile()
{
    return QStringLiteral("/.flatpak-info");
}

bool Sandbox::grantsHomeAccess(const QString &infoFile)
{
    QFile info(infoFile);
    // No info file means no sandbox, so the home is readable.
    if (!info.exists())
        return true;
    // An info file that cannot be read grants nothing.
    if (!info.open(QIODevice::ReadOnly))
        return false;
    bool inContext = false;
    for (const QByteArray &rawLine : info.readAll().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Each section header switches the state, so a filesystems line in any other section
            // is ignored.
            inContext = line == "[Context]";
            continue;
        }
        if (!inContext || !line.startsWith("filesystems="))
            continue;
        // Entries such as "home", "host:ro", "xdg-download", "!home".
        for (const QByteArray &entry : line.mid(12).split(';')) {
            // The part before ":" is compared, so "home:ro" and "host" count while "!home" and
            // "xdg-download" do not.
            const QByteArray place = entry.split(':').first();
            if (place == "home" || place == "host")
                return true;
        }
    }
    return false;
}

} // namespace halvane
