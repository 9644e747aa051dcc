/*
 * Runs a program as a separate process through the peak launcher, measures it from fork to exit,
 * and repeats runs to take a median. runWholeProcess builds an argv of launcher, program and
 * arguments, then forks. It wires the child's standard output to one pipe and descriptor 3 to
 * another, drains the output before waiting, and reads the peak after the wait. measure calls it
 * rounds times and gives up at the first run that did not run. megabytes formats a kilobyte count
 * for the reports.
 */
#include "WholeProcess.h"

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

namespace bench {

ProcessRun runWholeProcess(const QString &program, const QStringList &arguments, int cpus)
{
    ProcessRun run;
    // A name without a slash is looked up on PATH. A program that is not found leaves ran false,
    // which measure reports as its default negative seconds.
    const QString executable = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return run;
    // Started from the launcher next to the benchmark, which reports the peak on descriptor 3.
    const QString launcher = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_peak_launcher");
    // storage owns the encoded bytes that argv points into, so it must stay alive and unresized
    // until the exec.
    std::vector<QByteArray> storage{QFile::encodeName(launcher), QFile::encodeName(executable)};
    for (const QString &argument : arguments)
        storage.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int outputEnds[2];
    int peakEnds[2];
    // O_CLOEXEC keeps every pipe end out of the launcher except the copies the child makes with
    // dup2, which do not inherit the flag.
    if (::pipe2(outputEnds, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(peakEnds, O_CLOEXEC) != 0) {
        ::close(outputEnds[0]);
        ::close(outputEnds[1]);
        return run;
    }
    QElapsedTimer timer;
    timer.start();
    const pid_t child = ::fork();
    if (child == 0) {
        if (cpus > 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (int cpu = 0; cpu < cpus; ++cpu)
                CPU_SET(cpu, &set);
            ::sched_setaffinity(0, sizeof set, &set);
        }
        ::dup2(outputEnds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        if (peakEnds[1] == 3)
            ::fcntl(3, F_SETFD, 0); // dup2 onto itself would keep it closed on exec
        else
            ::dup2(peakEnds[1], 3);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(outputEnds[1]);
    ::close(peakEnds[1]);
    // Output is drained to end of file before waitpid; a child printing more than the pipe holds
    // would otherwise block forever and the wait would never return.
    char buffer[65536];
    ssize_t count = 0;
    while ((count = ::read(outputEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, count);
    ::close(outputEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The time is taken after the wait, so it also covers draining the output.
    run.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    QByteArray peak;
    while ((count = ::read(peakEnds[0], buffer, sizeof buffer)) > 0)
        peak.append(buffer, count);
    ::close(peakEnds[0]);
    run.peakKilobytes = peak.trimmed().toLong();
    // 127 is the launcher's code for a failed fork or exec, and an empty peak means the launcher
    // never wrote one. A program that itself exits with 127 counts as not run.
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) != 127 && !peak.isEmpty();
    return run;
}

Measurement measure(const QString &program, const QStringList &arguments, int cpus, int rounds)
{
    Measurement measurement;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        ProcessRun run = runWholeProcess(program, arguments, cpus);
        if (!run.ran)
            return measurement;
        times.push_back(run.seconds);
        // Memory keeps the largest peak of all rounds, while time keeps the median.
        measurement.peakKilobytes = std::max(measurement.peakKilobytes, run.peakKilobytes);
        measurement.output = std::move(run.output);
    }
    std::sort(times.begin(), times.end());
    // times is sorted, so this picks the middle run. With an even count, for example 4 rounds, it
    // takes index 2, the upper of the two middle values.
    measurement.seconds = times[times.size() / 2];
    return measurement;
}

QString megabytes(long kilobytes)
{
    // For example, 1536 kilobytes gives "1.5 MB".
    return QString::number(static_cast<double>(kilobytes) / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

} // namespace bench
