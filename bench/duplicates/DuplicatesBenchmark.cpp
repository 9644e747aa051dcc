// Times a duplicate search of the engine against `jdupes -r`, `rmlint` and `fdupes -r` on
// the same generated trees, each as a whole process, on all processors and on two; checks
// that the engine's groups equal jdupes' groups, and prints the wall-time ratios and peak
// memory, then how fast a search answers a cancel. Usage: bench_duplicates [FOLDER [MEGABYTES]]
// (or --cancel FOLDER for the last alone). The trees are made inside FOLDER
// (default a temporary folder) and reused when there.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "HalvaneCore/Duplicate/DuplicateFinderEngine.h"
#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/Processors.h"
#include "common/WholeProcess.h"

namespace {

using namespace halvane;
using Groups = std::set<std::vector<QString>>;

constexpr int fileCount = 30000;
constexpr int rounds = 3;

// 30,000 files in nested folders, sizes from a small set so that many files share a size, a
// quarter of them copies of others. No empty, hidden or linked files: the peers count
// those differently.
void generateMixedTree(const QString &root, qint64 totalMegabytes)
{
    if (QFile::exists(root + QStringLiteral("/.complete")))
        return;
    std::mt19937_64 random(7);
    const qint64 average = totalMegabytes * 1000 * 1000 / fileCount;
    const std::vector<qint64> sizes{average / 8, average / 2, average, average * 2, average * 3 + 17};
    QList<QString> originals;
    for (int index = 0; index < fileCount; ++index) {
        const QString folder = QStringLiteral("%1/Folder %2/Sub %3").arg(root).arg(index / 1000).arg(index / 50 % 20);
        QDir().mkpath(folder);
        const QString path = QStringLiteral("%1/file %2.bin").arg(folder).arg(index);
        if (index % 4 == 3 && !originals.isEmpty()) {
            QFile::copy(originals.at(static_cast<qsizetype>(random() % originals.size())), path);
            continue;
        }
        const qint64 size = sizes[random() % sizes.size()];
        QByteArray content(size, Qt::Uninitialized);
        for (qint64 offset = 0; offset + 8 <= size; offset += 8) {
            const quint64 word = random();
            std::memcpy(content.data() + offset, &word, 8);
        }
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        originals.append(path);
    }
    QFile(root + QStringLiteral("/.complete")).open(QIODevice::WriteOnly);
}

// Many files of one size, equal at both ends, different in the middle: every file passes
// the size and sample stages and must be read whole.
void generateSameEndsTree(const QString &root)
{
    if (QFile::exists(root + QStringLiteral("/.complete")))
        return;
    QDir().mkpath(root);
    const QByteArray ends(16384, 'e');
    for (int index = 0; index < 2000; ++index) {
        QByteArray content = ends + QByteArray(200000, 'm') + ends;
        const QByteArray marker = QByteArray::number(index / 2); // pairs are equal
        std::memcpy(content.data() + 16384 + 1000, marker.constData(), static_cast<size_t>(marker.size()));
        QFile file(QStringLiteral("%1/middle %2.bin").arg(root).arg(index));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    QFile(root + QStringLiteral("/.complete")).open(QIODevice::WriteOnly);
}

// The engine's groups printed as jdupes prints its own: each group's paths, then a blank line.
int printEngineGroups(const QString &root)
{
    const QList<DuplicateGroup> found = DuplicateFinderEngine::shared().findDuplicates({root}, DuplicateKeepStrategy::keepOldest);
    // Written as it goes, as the peers write theirs: a copy of the whole list would count as
    // the engine's memory.
    for (const DuplicateGroup &group : found) {
        for (const FileItem &item : group.items()) {
            const QByteArray line = QFile::encodeName(item.url()) + '\n';
            std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
        }
        std::fputc('\n', stdout);
    }
    return 0;
}

// Each group as a sorted list of paths; groups printed as paths with a blank line after each.
Groups parseGroups(const QByteArray &output)
{
    Groups groups;
    std::vector<QString> current;
    for (const QByteArray &line : output.split('\n')) {
        if (line.isEmpty()) {
            if (current.size() > 1) {
                std::sort(current.begin(), current.end());
                groups.insert(current);
            }
            current.clear();
        } else {
            current.push_back(QString::fromUtf8(line));
        }
    }
    return groups;
}

void compare(const QString &name, const QString &root, const QString &self, int cpus)
{
    // A warm cache for everyone: one walk and read of everything first.
    bench::runWholeProcess(QStringLiteral("jdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), root}, 0);
    const bench::Measurement engine = bench::measure(self, {QStringLiteral("--search"), root}, cpus, rounds);
    const bench::Measurement jdupes =
        bench::measure(QStringLiteral("jdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), root}, cpus, rounds);
    const bench::Measurement rmlint =
        bench::measure(QStringLiteral("rmlint"), {QStringLiteral("-o"), QStringLiteral("fdupes"), root}, cpus, rounds);
    const bench::Measurement fdupes =
        bench::measure(QStringLiteral("fdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), root}, cpus, rounds);

    const Groups ours = parseGroups(engine.output);
    std::printf("%s, %d cores: engine %.2f s, %s, %zu groups", qPrintable(name), cpus, engine.seconds,
                qPrintable(bench::megabytes(engine.peakKilobytes)), ours.size());
    if (jdupes.seconds > 0) {
        std::printf("; jdupes %.2f s, %s (engine/jdupes %.2f, memory %.2f), groups %s", jdupes.seconds,
                    qPrintable(bench::megabytes(jdupes.peakKilobytes)), engine.seconds / jdupes.seconds,
                    static_cast<double>(engine.peakKilobytes) / static_cast<double>(jdupes.peakKilobytes),
                    parseGroups(jdupes.output) == ours ? "equal" : "DIFFER");
    }
    if (rmlint.seconds > 0)
        std::printf("; rmlint %.2f s (%.2f)", rmlint.seconds, engine.seconds / rmlint.seconds);
    if (fdupes.seconds > 0)
        std::printf("; fdupes %.2f s (%.2f)", fdupes.seconds, engine.seconds / fdupes.seconds);
    std::printf("\n");
    std::fflush(stdout);
}

// How long a search takes to answer a cancel while it reads two 5 GiB files of equal samples
// whole (sparse files: the reading, not the disk, is measured).
void measureCancel(const QString &base)
{
    const QString root = base + QStringLiteral("/cancel-5gb");
    QDir().mkpath(root);
    for (const char *name : {"a.img", "b.img"}) {
        QFile sparse(QDir(root).filePath(QLatin1String(name)));
        if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(qint64(5) << 30))
            return;
    }
    std::vector<qint64> answers;
    for (int round = 0; round < 5; ++round) {
        std::stop_source source;
        std::atomic<bool> reading = false;
        DuplicateFinderEngine engine(Clock::system(), [&](DuplicateFinderEngine::Step step, const QString &) {
            if (step == DuplicateFinderEngine::Step::fullHash)
                reading = true;
        });
        QElapsedTimer sinceStop;
        std::jthread canceller([&] {
            while (!reading)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            sinceStop.start();
            source.request_stop();
        });
        engine.findDuplicates({root}, DuplicateKeepStrategy::keepOldest, source.get_token());
        canceller.join();
        answers.push_back(sinceStop.elapsed());
    }
    std::sort(answers.begin(), answers.end());
    std::printf("cancel while reading two 5 GiB files: answered in %lld ms (median of %zu, worst %lld ms)\n",
                static_cast<long long>(answers[answers.size() / 2]), answers.size(),
                static_cast<long long>(answers.back()));
    QDir(root).removeRecursively();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--search")
        return printEngineGroups(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--cancel") {
        measureCancel(QDir(QString::fromLocal8Bit(argv[2])).absolutePath());
        return 0;
    }

    QTemporaryDir temporary;
    const QString base = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path()).absolutePath();
    const qint64 megabytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 5000;
    // rmlint leaves its files in the working folder.
    QDir::setCurrent(temporary.path());
    const QString self = QCoreApplication::applicationFilePath();
    const int allProcessors = halvane::Processors::available();
    std::printf("whole processes, median of %d runs, warm cache\n", rounds);
    const QString mixed = QStringLiteral("%1/dupes-%2mb").arg(base).arg(megabytes);
    generateMixedTree(mixed, megabytes);
    const QString sameEnds = base + QStringLiteral("/dupes-same-ends");
    generateSameEndsTree(sameEnds);
    for (const int cpus : {allProcessors, 2}) {
        compare(QStringLiteral("30,000 files"), mixed, self, cpus);
        compare(QStringLiteral("2,000 files equal at both ends"), sameEnds, self, cpus);
    }
    measureCancel(base);
    return 0;
}
