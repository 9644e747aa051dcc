/*
 * Turns a launchd-style property list into a systemd user service and timer. load() validates the
 * list in readDefinition, renders both units with systemd escaping, writes them through QSaveFile
 * into unitFolder(), then runs daemon-reload and enables the timer at once. unload() reads the
 * same list again for its label, disables the timer, deletes both files and reloads, rethrowing
 * the first systemctl failure only after every step has run. Every systemctl call goes through the
 * injected CommandRunner and becomes a PlatformError when it fails.
 */
#include "HalvaneCore/Platform/SystemdAgentLoader.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QVariantList>

#include "HalvaneCore/Foundation/PathText.h"
#include "HalvaneCore/Platform/CommandRunner.h"
#include "HalvaneCore/Platform/HomeLayout.h"
#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/PropertyList.h"

namespace halvane {

namespace {

// What the loader takes from a property list.
struct AgentDefinition
{
    QString label;
    QStringList programArguments;
    // In seconds; written without a unit, which systemd reads as seconds.
    qint64 startInterval = 0;
    bool runAtLoad = false;
    bool isBackground = false;
    bool lowPriorityIO = false;
    // Absent when the key is missing or its value is not text.
    std::optional<QString> standardOutPath;
    std::optional<QString> standardErrorPath;
};

[[noreturn]] void failToRead(const QString &path, const QString &reason)
{
    throw PlatformError(QStringLiteral("The launch agent %1 cannot be loaded: %2.").arg(path, reason));
}

AgentDefinition readDefinition(const QString &path)
{
    const std::optional<QVariantMap> plist = PropertyList::readFile(path);
    if (!plist)
        failToRead(path, QStringLiteral("it is not a property list"));
    AgentDefinition agent;
    // A missing Label becomes empty text, which the pattern below refuses.
    agent.label = PropertyList::text(*plist, QStringLiteral("Label")).value_or(QString());
    // systemd's unit names allow only these characters.
    static const QRegularExpression unitName(QStringLiteral("^[A-Za-z0-9:_.\\\\-]+$"));
    if (!unitName.match(agent.label).hasMatch())
        failToRead(path, QStringLiteral("its Label is not a name systemd accepts"));
    // A missing or non-list ProgramArguments gives an empty list and so the no-arguments error;
    // one non-text element fails the whole read.
    for (const QVariant &argument : plist->value(QStringLiteral("ProgramArguments")).toList()) {
        if (argument.typeId() != QMetaType::QString)
            failToRead(path, QStringLiteral("its ProgramArguments are not texts"));
        agent.programArguments.append(argument.toString());
    }
    if (agent.programArguments.isEmpty())
        failToRead(path, QStringLiteral("it has no ProgramArguments"));
    const QVariant interval = plist->value(QStringLiteral("StartInterval"));
    // Only a positive integer counts: a real such as 3600.0 or a text is refused.
    if (interval.typeId() != QMetaType::LongLong || interval.toLongLong() <= 0)
        failToRead(path, QStringLiteral("it has no StartInterval"));
    agent.startInterval = interval.toLongLong();
    agent.runAtLoad = plist->value(QStringLiteral("RunAtLoad")).toBool();
    // An absent ProcessType compares unequal, so it means not background.
    agent.isBackground = PropertyList::text(*plist, QStringLiteral("ProcessType")) == QStringLiteral("Background");
    agent.lowPriorityIO = plist->value(QStringLiteral("LowPriorityIO")).toBool();
    agent.standardOutPath = PropertyList::text(*plist, QStringLiteral("StandardOutPath"));
    agent.standardErrorPath = PropertyList::text(*plist, QStringLiteral("StandardErrorPath"));
    return agent;
}

// A value systemd takes as it stands once its specifiers are expanded: "%" is written
// "%%". A line break cannot be written at all.
QString unitValue(const QString &path, const QString &text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        failToRead(path, QStringLiteral("a value holds a line break"));
    QString escaped = text;
    // "50%" becomes "50%%", which systemd turns back into "50%".
    return escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

// One command-line word, quoted, with systemd's escapes and without expansion of "%"
// specifiers or "$" variables.
QString commandWord(const QString &path, const QString &word)
{
    // The "%" doubling happens first, then backslash, quote and "$": the word 50% "$x" becomes
    // "50%% \"$$x\"".
    QString quoted = unitValue(path, word);
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""))
        .replace(QLatin1Char('$'), QStringLiteral("$$"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString serviceUnit(const QString &path, const AgentDefinition &agent)
{
    QStringList command;
    for (const QString &argument : agent.programArguments)
        command.append(commandWord(path, argument));
    // Type=oneshot: each timer firing runs the command once to its end.
    QString unit = QStringLiteral("[Unit]\nDescription=%1\n\n[Service]\nType=oneshot\nExecStart=%2\n")
                       .arg(unitValue(path, agent.label), command.join(QLatin1Char(' ')));
    // Nice 19 is the lowest CPU priority; the idle class gets disk time only when no other process
    // wants it.
    if (agent.isBackground)
        unit += QStringLiteral("Nice=19\n");
    if (agent.lowPriorityIO)
        unit += QStringLiteral("IOSchedulingClass=idle\n");
    if (agent.standardOutPath)
        unit += QStringLiteral("StandardOutput=append:%1\n").arg(unitValue(path, *agent.standardOutPath));
    if (agent.standardErrorPath)
        unit += QStringLiteral("StandardError=append:%1\n").arg(unitValue(path, *agent.standardErrorPath));
    return unit;
}

QString timerUnit(const QString &path, const AgentDefinition &agent)
{
    // OnUnitActiveSec alone never fires for a job that has not run yet: OnActiveSec starts
    // the count when the timer starts.
    return QStringLiteral("[Unit]\nDescription=%1\n\n[Timer]\nOnActiveSec=%2\nOnUnitActiveSec=%3\nUnit=%4.service\n\n"
                          "[Install]\nWantedBy=timers.target\n")
        .arg(unitValue(path, agent.label), QString::number(agent.runAtLoad ? 0 : agent.startInterval),
             QString::number(agent.startInterval), agent.label);
}

void writeUnit(const QString &unitPath, const QString &text)
{
    QSaveFile file(unitPath);
    // QSaveFile writes a temporary file and replaces the unit only on commit, so a failed write
    // leaves any earlier unit whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        throw PlatformError(QStringLiteral("The unit %1 could not be written: %2.").arg(unitPath, file.errorString()));
}

QString commandText(const QStringList &arguments)
{
    return QStringLiteral("systemctl ") + arguments.join(QLatin1Char(' '));
}

} // namespace

SystemdAgentLoader::SystemdAgentLoader(CommandRunner &runner)
    : m_runner(runner)
{
}

SystemdAgentLoader &SystemdAgentLoader::shared()
{
    // Built once on first use with the system runner; each later call returns this same loader.
    static SystemdAgentLoader loader(CommandRunner::system());
    return loader;
}

QString SystemdAgentLoader::unitFolder()
{
    return PathText::joined(HomeLayout::current().configHome(), u"systemd/user");
}

void SystemdAgentLoader::load(const QString &propertyListPath)
{
    const AgentDefinition agent = readDefinition(propertyListPath);
    const QString service = serviceUnit(propertyListPath, agent);
    const QString timer = timerUnit(propertyListPath, agent);
    const QString folder = unitFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw PlatformError(QStringLiteral("The folder %1 could not be created.").arg(folder));
    writeUnit(PathText::joined(folder, agent.label + QStringLiteral(".service")), service);
    writeUnit(PathText::joined(folder, agent.label + QStringLiteral(".timer")), timer);
    // Both files are in place before the reload, so systemd reads the pair together; enable --now
    // links the timer into timers.target and starts it.
    systemctl({QStringLiteral("--user"), QStringLiteral("daemon-reload")});
    systemctl({QStringLiteral("--user"), QStringLiteral("enable"), QStringLiteral("--now"),
               agent.label + QStringLiteral(".timer")});
}

void SystemdAgentLoader::unload(const QString &propertyListPath)
{
    const AgentDefinition agent = readDefinition(propertyListPath);
    const QString folder = unitFolder();
    const QString timerPath = PathText::joined(folder, agent.label + QStringLiteral(".timer"));
    const QString servicePath = PathText::joined(folder, agent.label + QStringLiteral(".service"));
    const bool hasTimer = QFile::exists(timerPath);
    // Neither unit file exists: nothing is installed, so systemctl is not run.
    if (!hasTimer && !QFile::exists(servicePath))
        return;

    // Keeps only the first failure, so later steps still run and the error that comes first is the
    // one reported.
    std::exception_ptr failure;
    const auto attempt = [&](const QStringList &arguments) {
        try {
            systemctl(arguments);
        } catch (const PlatformError &) {
            if (!failure)
                failure = std::current_exception();
        }
    };
    if (hasTimer)
        attempt({QStringLiteral("--user"), QStringLiteral("disable"), QStringLiteral("--now"),
                 agent.label + QStringLiteral(".timer")});
    // Gone from the folder, the agent cannot come back with the next start of systemd.
    QFile::remove(timerPath);
    QFile::remove(servicePath);
    // Reloaded even after a failed disable, so systemd forgets the deleted units.
    attempt({QStringLiteral("--user"), QStringLiteral("daemon-reload")});
    if (failure)
        std::rethrow_exception(failure);
}

void SystemdAgentLoader::systemctl(const QStringList &arguments)
{
    const CommandRunner::Result result = m_runner.run(QStringLiteral("systemctl"), arguments, commandTimeout);
    if (result.succeeded())
        return;
    // Checked in order: not started, timed out, then a failed exit with whatever systemctl wrote
    // to standard error.
    if (!result.started)
        throw PlatformError(QStringLiteral("%1 could not be started.").arg(commandText(arguments)));
    if (result.timedOut) {
        throw PlatformError(QStringLiteral("%1 did not finish within %2 seconds.")
                                .arg(commandText(arguments))
                                .arg(commandTimeout.count()));
    }
    const QString message = QString::fromLocal8Bit(result.standardError).trimmed();
    // For example: systemctl --user daemon-reload failed (exit status 1): followed by systemctl's
    // own message.
    throw PlatformError(QStringLiteral("%1 failed (exit status %2)%3")
                            .arg(commandText(arguments))
                            .arg(result.exitStatus)
                            .arg(message.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + message));
}

} // namespace halvane
