// Times a whole storage scan (every event consumed) against `du -s` and `gdu -n -p -c` on
// the same generated trees, each as a whole process, on all processors and on two, and
// prints the ratios and peak memory. Usage: bench_scan [FOLDER]  (the trees are made inside
// FOLDER, default a temporary folder, and reused when they are already there).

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
#include "HalvaneCore/Platform/Processors.h"
#include "HalvaneCore/Scanner/StorageScanner.h"
#include "common/WholeProcess.h"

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

// A whole scan, every event consumed; prints the number of items found.
int runScan(const QString &root)
{
    std::unique_ptr<ScanEventStream> stream = StorageScanner::shared().scan({root}, true);
    qint64 found = 0;
    while (const std::optional<ScanEvent> event = stream->next()) {
        if (event->kind() == ScanEvent::Kind::itemDiscovered)
            ++found;
    }
    std::printf("%lld\n", static_cast<long long>(found));
    return 0;
}

void benchmark(const QString &root, int files, const QString &self, int cpus)
{
    generateTree(root, files);
    // One walk first, so that every contender finds the tree in the cache.
    bench::runWholeProcess(QStringLiteral("du"), {QStringLiteral("-s"), root}, 0);
    const bench::Measurement scanner = bench::measure(self, {QStringLiteral("--scan"), root}, cpus, rounds);
    const bench::Measurement du = bench::measure(QStringLiteral("du"), {QStringLiteral("-s"), root}, cpus, rounds);
    const bench::Measurement gdu = bench::measure(
        QStringLiteral("gdu"), {QStringLiteral("-n"), QStringLiteral("-p"), QStringLiteral("-c"), root}, cpus, rounds);

    std::printf("tree of %d files, %d cores: scanner %.3f s, %s (%s items)", files, cpus, scanner.seconds,
                qPrintable(bench::megabytes(scanner.peakKilobytes)), scanner.output.trimmed().constData());
    std::printf(", du -s %.3f s (scanner/du %.2f)", du.seconds, scanner.seconds / du.seconds);
    if (gdu.seconds > 0)
        std::printf(", gdu %.3f s, %s (scanner/gdu %.2f, memory %.2f)\n", gdu.seconds,
                    qPrintable(bench::megabytes(gdu.peakKilobytes)), scanner.seconds / gdu.seconds,
                    static_cast<double>(scanner.peakKilobytes) / static_cast<double>(gdu.peakKilobytes));
    else
        std::printf(", gdu not installed\n");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--scan")
        return runScan(QString::fromLocal8Bit(argv[2]));

    QTemporaryDir temporary;
    const QString base = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path()).absolutePath();
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("whole processes, median of %d runs, warm cache\n", rounds);
    for (const int cpus : {halvane::Processors::available(), 2}) {
        benchmark(base + QStringLiteral("/tree-30k"), 30000, self, cpus);
        benchmark(base + QStringLiteral("/tree-300k"), 300000, self, cpus);
    }
    return 0;
}
