#include "WholeProcess.h"

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

namespace bench {

ProcessRun runWholeProcess(const QString &program, const QStringList &arguments, int cpus)
{
    ProcessRun run;
    const QString executable = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return run;
    std::vector<QByteArray> storage{QFile::encodeName(executable)};
    for (const QString &argument : arguments)
        storage.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;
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
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[65536];
    ssize_t count = 0;
    while ((count = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, count);
    ::close(pipeEnds[0]);
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    run.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    run.peakKilobytes = usage.ru_maxrss;
    run.ran = WIFEXITED(status) && WEXITSTATUS(status) != 127;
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
        measurement.peakKilobytes = std::max(measurement.peakKilobytes, run.peakKilobytes);
        measurement.output = std::move(run.output);
    }
    std::sort(times.begin(), times.end());
    measurement.seconds = times[times.size() / 2];
    return measurement;
}

QString megabytes(long kilobytes)
{
    return QString::number(static_cast<double>(kilobytes) / 1024.0, 'f', 1) + QStringLiteral(" MB");
}

} // namespace bench
