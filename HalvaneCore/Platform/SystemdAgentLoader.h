#pragma once

#include <chrono>

#include <QString>
#include <QStringList>

namespace halvane {

class CommandRunner;

// Loads and unloads a per-user launch agent described by a property list (Label,
// ProgramArguments, StartInterval, RunAtLoad, ProcessType, LowPriorityIO,
// StandardOutPath, StandardErrorPath) through the user's systemd: the agent becomes
// "<Label>.service" (a one-shot job) and "<Label>.timer" (first after one StartInterval,
// or at once with RunAtLoad, then every StartInterval after the job last started) in
// $XDG_CONFIG_HOME/systemd/user. A Background process type runs at the lowest CPU
// priority, LowPriorityIO with idle I/O priority, and the output paths are appended to.
//
// systemctl --user runs as a child process through the command runner, each call limited
// to commandTimeout. Safe on any thread; two loaders working on one label at once are not.
class SystemdAgentLoader final
{
public:
    static constexpr std::chrono::seconds commandTimeout{30};

    explicit SystemdAgentLoader(CommandRunner &runner);

    // Over child processes of this process.
    static SystemdAgentLoader &shared();

    // $XDG_CONFIG_HOME/systemd/user (~/.config when the variable is unset).
    static QString unitFolder();

    // Writes both units, has the user's systemd read them again and enables and starts the
    // timer. Throws PlatformError when the property list cannot be read or describes no
    // interval job, when a unit cannot be written, or when systemctl fails (its message in
    // the error); then the timer is not known to be running.
    void load(const QString &propertyListPath);
    // Stops and disables the timer, removes both units and has systemd read its units
    // again; nothing when no unit of the agent is there. The units are removed even when
    // systemctl fails; that failure is thrown afterwards as PlatformError, as is a property
    // list that cannot be read.
    void unload(const QString &propertyListPath);

private:
    void systemctl(const QStringList &arguments);

    CommandRunner &m_runner;
};

} // namespace halvane
