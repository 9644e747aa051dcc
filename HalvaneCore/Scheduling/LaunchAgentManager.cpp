/*
 * Writes a property-list agent file under the home folder's Library/LaunchAgents and has the
 * systemd agent loader unload and load it. install builds the text, writes the whole file, then
 * reloads; uninstall unloads first and then deletes the file. A mutex keeps the two from
 * interleaving, and a failed folder creation or write throws PlatformError.
 */
#include "HalvaneCore/Scheduling/LaunchAgentManager.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "HalvaneCore/Foundation/Error.h"
#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/HomeFolder.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/SystemdAgentLoader.h"

namespace halvane {

namespace {

// Text for an XML element: "&", "<" and ">" would end or break it.
QString xmlText(const QString &text)
{
    // toHtmlEscaped also turns a double quote into &quot;, which is undone here: a"b&c becomes
    // a"b&amp;c.
    return text.toHtmlEscaped().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
}

void createFolder(const QString &folder)
{
    // mkpath also returns true when the folder already exists, so only a real failure throws.
    if (!QDir().mkpath(folder))
        throw PlatformError(QStringLiteral("The folder %1 could not be created.").arg(folder));
}

} // namespace

LaunchAgentManager::LaunchAgentManager(SystemdAgentLoader &loader)
    : m_loader(loader)
{
}

LaunchAgentManager &LaunchAgentManager::shared()
{
    static LaunchAgentManager manager(SystemdAgentLoader::shared());
    return manager;
}

QString LaunchAgentManager::launchAgentsDirectory()
{
    return PathText::joined(HomeFolder::path(), u"Library/LaunchAgents");
}

QString LaunchAgentManager::plistFileURL()
{
    return PathText::joined(launchAgentsDirectory(), QString(plistFileName));
}

QString LaunchAgentManager::logsDirectory()
{
    return PathText::joined(HomeFolder::path(), u"Library/Logs/RurevideViz");
}

QString LaunchAgentManager::standardOutputPath()
{
    return PathText::joined(logsDirectory(), u"stdout.log");
}

QString LaunchAgentManager::standardErrorPath()
{
    return PathText::joined(logsDirectory(), u"stderr.log");
}

qint64 LaunchAgentManager::startInterval(const ScheduleFrequency &frequency)
{
    // Seconds between runs: one day, seven days or thirty days.
    switch (frequency.kind()) {
    case ScheduleFrequency::Kind::daily:
        return 86400;
    case ScheduleFrequency::Kind::weekly:
        return 604800;
    case ScheduleFrequency::Kind::monthly:
        return 2592000;
    case ScheduleFrequency::Kind::onLowDiskSpace:
        break;
    }
    // onLowDiskSpace falls through to 900 seconds, fifteen minutes.
    return 900;
}

bool LaunchAgentManager::isInstalled() const
{
    // Only the file's presence is checked, not whether the loader has it loaded.
    return QFile::exists(plistFileURL());
}

QString LaunchAgentManager::generatePlistContent(const QString &executablePath, const ScheduleFrequency &frequency)
{
    const QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"),
        QStringLiteral("<plist version=\"1.0\">"),
        QStringLiteral("<dict>"),
        QStringLiteral("    <key>Label</key>"),
        QStringLiteral("    <string>%1</string>").arg(agentLabel),
        QStringLiteral("    <key>ProgramArguments</key>"),
        QStringLiteral("    <array>"),
        QStringLiteral("        <string>%1</string>").arg(xmlText(executablePath)),
        QStringLiteral("        <string>--scheduled-run</string>"),
        QStringLiteral("    </array>"),
        QStringLiteral("    <key>StartInterval</key>"),
        QStringLiteral("    <integer>%1</integer>").arg(startInterval(frequency)),
        QStringLiteral("    <key>RunAtLoad</key>"),
        QStringLiteral("    <false/>"),
        QStringLiteral("    <key>ProcessType</key>"),
        QStringLiteral("    <string>Background</string>"),
        QStringLiteral("    <key>LowPriorityIO</key>"),
        QStringLiteral("    <true/>"),
        QStringLiteral("    <key>StandardOutPath</key>"),
        QStringLiteral("    <string>%1</string>").arg(xmlText(standardOutputPath())),
        QStringLiteral("    <key>StandardErrorPath</key>"),
        QStringLiteral("    <string>%1</string>").arg(xmlText(standardErrorPath())),
        QStringLiteral("</dict>"),
        QStringLiteral("</plist>"),
    };
    return lines.join(QLatin1Char('\n'));
}

QString LaunchAgentManager::install(const QString &executablePath, const ScheduleFrequency &frequency)
{
    // Shares the mutex with uninstall, so an install and an uninstall cannot interleave their file
    // and loader steps.
    const std::lock_guard lock(m_mutex);
    createFolder(launchAgentsDirectory());
    // Made here so the output paths written into the file point into an existing folder.
    createFolder(logsDirectory());
    const QString plistPath = plistFileURL();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file untouched.
    QSaveFile file(plistPath);
    // A failed open, write or commit lands in the same throw with the file's error text, and the
    // loader is then not touched.
    if (!file.open(QIODevice::WriteOnly) || file.write(generatePlistContent(executablePath, frequency).toUtf8()) < 0
        || !file.commit()) {
        throw PlatformError(
            QStringLiteral("The launch agent %1 could not be written: %2.").arg(plistPath, file.errorString()));
    }
    // Unloading first lets a changed frequency or executable path take effect when the file is
    // loaded again.
    unloadLaunchAgent();
    loadLaunchAgent();
    return plistPath;
}

void LaunchAgentManager::uninstall()
{
    const std::lock_guard lock(m_mutex);
    // Unload has to come before the removal, since unloadLaunchAgent does nothing once the file is
    // gone.
    unloadLaunchAgent();
    QFile::remove(plistFileURL());
}

void LaunchAgentManager::unloadLaunchAgent()
{
    if (!isInstalled())
        return;
    // Any Error from the loader is swallowed, so a file that was never loaded does not stop
    // install or uninstall.
    try {
        m_loader.unload(plistFileURL());
    } catch (const Error &) {
        // Nothing may have been loaded; whatever was is gone from the unit folder.
    }
}

void LaunchAgentManager::loadLaunchAgent()
{
    if (!isInstalled())
        return;
    // Not caught here: anything load throws reaches install's caller, with the new file already
    // written.
    m_loader.load(plistFileURL());
}

} // namespace halvane
