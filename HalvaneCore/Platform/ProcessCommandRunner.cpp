/*
 * Runs one program to its end with QProcess and fills a Result with whether it started, whether it
 * timed out, its exit code and both captured output streams.
 */
#include "HalvaneCore/Platform/ProcessCommandRunner.h"

#include <QProcess>

namespace halvane {

CommandRunner::Result ProcessCommandRunner::run(const QString &program, const QStringList &arguments,
                                                std::chrono::milliseconds timeout)
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadOnly);
    // The timeout is applied separately to starting and to finishing, so with 5000 ms a call can
    // wait up to 10 s.
    if (!process.waitForStarted(static_cast<int>(timeout.count())))
        return result;
    result.started = true;
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        result.timedOut = true;
        // Killed and then reaped with no limit, so no child is left behind and its output so far
        // can still be read.
        process.kill();
        process.waitForFinished(-1);
    } else if (process.exitStatus() == QProcess::NormalExit) {
        // Set only for a normal exit; a crash leaves exitStatus at its default.
        result.exitStatus = process.exitCode();
    }
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

} // namespace halvane
