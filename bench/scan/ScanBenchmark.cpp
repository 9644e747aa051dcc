// Times a whole storage scan (from scan() to completed, every event consumed) against
// `du -s` and `gdu -n -p -c` on the same generated trees, in the same run, and prints the
// ratios. Usage: bench_scan [FOLDER]  (the trees are made inside FOLDER, default a
// temporary folder, and reused when they are already there).

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include <QCoreApplication>
#include <QThread>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Scanner/StorageScanner.h"

namespace {

using namespace halvane;

constexpr int rounds = 5;

// A home-like tree: a Library/Caches of application cache folders (each sized as one item)
// and nested document folders, about 23 files a folder.
void generateTree(const QString &root, int files)
{
    if (QFile::exists(root + QStringLiteral("/.complete")))
        return;
    std::mt19937 random(42);
    std::uniform_int_distribution<int> size(0, 4096);
    const QByteArray filler(4096, 'x');
    const int folders = std::max(1, files / 23);
    const int cacheFolders = std::max(1, folders / 30);
    int made = 0;
    for (int folder = 0; folder < folders; ++folder) {
        const QString path = folder < cacheFolders
            ? QStringLiteral("%1/Library/Caches/com.example.app%2/data/%3").arg(root).arg(folder).arg(folder % 7)
            : QStringLiteral("%1/Documents/Project %2/Part %3").arg(root).arg(folder / 40).arg(folder % 40);
        QDir().mkpath(path);
        const int here = folder + 1 == folders ? files - made : files / folders;
        for (int index = 0; index < here; ++index, ++made) {
            QFile file(QStringLiteral("%1/file %2.%3").arg(path).arg(index).arg(index % 3 == 0 ? "pdf" : "txt"));
            if (file.open(QIODevice::WriteOnly))
                file.write(filler.constData(), size(random));
        }
    }
    QFile(root + QStringLiteral("/.complete")).open(QIODevice::WriteOnly);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeScan(const QString &root, qint64 *items)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        std::unique_ptr<ScanEventStream> stream = StorageScanner::shared().scan({root}, true);
        qint64 found = 0;
        while (const std::optional<ScanEvent> event = stream->next()) {
            if (event->kind() == ScanEvent::Kind::itemDiscovered)
                ++found;
        }
        times.push_back(timer.nsecsElapsed() / 1e9);
        *items = found;
    }
    return median(times);
}

// The median wall time of a peer command, or a negative number when it is not installed.
double timeCommand(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -1;
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        process.waitForFinished(-1);
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    return median(times);
}

void benchmark(const QString &root, int files)
{
    generateTree(root, files);
    // One walk of each kind first, so that every contender finds the tree in the cache.
    qint64 items = 0;
    timeCommand(QStringLiteral("du"), {QStringLiteral("-s"), root});
    const double scanner = timeScan(root, &items);
    const double du = timeCommand(QStringLiteral("du"), {QStringLiteral("-s"), root});
    const double gdu = timeCommand(QStringLiteral("gdu"), {QStringLiteral("-n"), QStringLiteral("-p"), QStringLiteral("-c"), root});

    std::printf("tree of %d files: scanner %.3f s (%lld items)", files, scanner, static_cast<long long>(items));
    std::printf(", du -s %.3f s (scanner/du %.2f)", du, scanner / du);
    if (gdu > 0)
        std::printf(", gdu %.3f s (scanner/gdu %.2f)\n", gdu, scanner / gdu);
    else
        std::printf(", gdu not installed\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temporary;
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    std::printf("median of %d runs, warm cache, %d cores\n", rounds, QThread::idealThreadCount());
    benchmark(base + QStringLiteral("/tree-30k"), 30000);
    benchmark(base + QStringLiteral("/tree-300k"), 300000);
    return 0;
}
