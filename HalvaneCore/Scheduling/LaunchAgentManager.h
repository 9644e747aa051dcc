#pragma once

#include <mutex>

#include <QLatin1StringView>
#include <QString>

#include "HalvaneCore/Scheduling/ScheduleFrequency.h"

namespace halvane {

class SystemdAgentLoader;

// The per-user launch agent that starts the program with "--scheduled-run" at a fixed
// interval. Its property list is written to "Library/LaunchAgents" in the home folder, as
// the agent was designed, and the loader turns it into the user's systemd timer. The
// screens install it when the schedule is switched on or its frequency changes, and
// uninstall it when the schedule is switched off. Locations follow the home folder at each
// call. Calls are serialized; each blocks until systemctl has answered.
class LaunchAgentManager final
{
public:
    static constexpr QLatin1StringView agentLabel{"vir.ozarivurezi.ruzezuv"};
    static constexpr QLatin1StringView plistFileName{"vir.ozarivurezi.ruzezuv.plist"};

    explicit LaunchAgentManager(SystemdAgentLoader &loader);
    LaunchAgentManager(const LaunchAgentManager &) = delete;
    LaunchAgentManager &operator=(const LaunchAgentManager &) = delete;

    // Over the user's systemd.
    static LaunchAgentManager &shared();

    static QString launchAgentsDirectory();
    static QString plistFileURL();
    // "Library/Logs/RurevideViz": the scheduled runs' stdout.log and stderr.log.
    static QString logsDirectory();
    static QString standardOutputPath();
    static QString standardErrorPath();

    // 86400, 604800, 2592000, or 900 for the low-space frequency (any threshold).
    static qint64 startInterval(const ScheduleFrequency &frequency);

    // Whether the property list is there.
    bool isInstalled() const;
    // The property list for the executable and frequency, in UTF-8 lines joined by line
    // feeds, without one at the end. Paths are written with the XML special characters
    // escaped, so that any path reads back as itself. Writes nothing.
    static QString generatePlistContent(const QString &executablePath, const ScheduleFrequency &frequency);
    // Creates both folders where missing, writes the property list atomically, unloads the
    // agent (a failure to unload is ignored: there may be nothing loaded) and loads it
    // again; returns the property list's path. Throws PlatformError when a folder cannot be
    // made or the list cannot be written (nothing is loaded then), and when loading fails:
    // the schedule is then not running, and the caller must say so.
    QString install(const QString &executablePath, const ScheduleFrequency &frequency);
    // Unloads the agent and deletes its property list (the only file the program deletes
    // outright). Reports nothing: a scheduled run also checks that the schedule is on.
    void uninstall();

private:
    void unloadLaunchAgent();
    void loadLaunchAgent();

    SystemdAgentLoader &m_loader;
    std::mutex m_mutex;
};

} // namespace halvane
