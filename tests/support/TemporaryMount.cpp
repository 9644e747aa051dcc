/*
 * Mounts and unmounts a tmpfs by running the mount and umount commands as child processes, with
 * run() turning any failure into text. m_mounted records whether the mount exists, so remount()
 * and unmount() do nothing without one, and the destructor's unmount is harmless after an explicit
 * one.
 */
#include "support/TemporaryMount.h"

#include <QDir>
#include <QProcess>

namespace halvane::testing {

namespace {

// Runs the command; empty when it succeeded, else what went wrong.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start, or that runs past 30 seconds, is reported with QProcess's error
    // text.
    if (!process.waitForFinished(30000))
        return program + QStringLiteral(": ") + process.errorString();
    // A crash or a non-zero exit is reported with the program's standard error.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return program + QStringLiteral(" exited with %1: ").arg(process.exitCode()) + output;
    }
    return {};
}

} // namespace

TemporaryMount::TemporaryMount(QString folder)
    : m_folder(std::move(folder))
{
    if (!QDir().mkpath(m_folder)) {
        m_error = QStringLiteral("cannot create ") + m_folder;
        return;
    }
    m_error = run(QStringLiteral("mount"),
                  {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"), QStringLiteral("size=8m"),
                   QStringLiteral("tmpfs"), m_folder});
    // An empty error means the mount succeeded.
    m_mounted = m_error.isEmpty();
}

TemporaryMount::~TemporaryMount()
{
    unmount();
}

bool TemporaryMount::remount(const QString &options)
{
    return m_mounted
           && run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,") + options, m_folder}).isEmpty();
}

void TemporaryMount::unmount()
{
    if (!m_mounted)
        return;
    // A lazy unmount as the last resort: the temporary folder must not be left mounted.
    if (!run(QStringLiteral("umount"), {m_folder}).isEmpty())
        run(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    // Cleared even when both unmount attempts fail, so the destructor does not try again.
    m_mounted = false;
}

} // namespace halvane::testing
