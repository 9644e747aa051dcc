#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace bench {

// One run of a program as a whole process: wall time, peak memory and what it printed.
struct ProcessRun
{
    double seconds = 0;
    long peakKilobytes = 0;
    QByteArray output;
    bool ran = false;
};

// Runs program with arguments, its output captured, pinned to the first cpus processors
// (0: every processor), and measures it from fork to exit; its peak memory is its own, not
// the benchmark's it was forked from.
ProcessRun runWholeProcess(const QString &program, const QStringList &arguments, int cpus);

// The median wall time and the largest peak memory over rounds runs.
struct Measurement
{
    double seconds = -1; // negative when the program is not there
    long peakKilobytes = 0;
    QByteArray output;   // of the last run
};
Measurement measure(const QString &program, const QStringList &arguments, int cpus, int rounds);

// "12.3 MB"
QString megabytes(long kilobytes);

} // namespace bench
