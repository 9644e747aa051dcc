// Times a duplicate search of the engine against `jdupes -r`, `rmlint` and `fdupes -r` on
// the same generated trees, in the same run, checks that the engine's groups equal jdupes'
// groups, and prints the wall-time ratios. Usage: bench_duplicates [FOLDER [MEGABYTES]].
// The trees are made inside FOLDER (default a temporary folder) and reused when there.

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <random>
#include <set>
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

namespace {

using namespace halvane;
using Groups = std::set<std::vector<QString>>;

constexpr int fileCount = 30000;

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

Groups engineGroups(const QString &root, double *seconds)
{
    QElapsedTimer timer;
    timer.start();
    const QList<DuplicateGroup> found = DuplicateFinderEngine::shared().findDuplicates({root}, DuplicateKeepStrategy::keepOldest);
    *seconds = timer.nsecsElapsed() / 1e9;
    Groups groups;
    for (const DuplicateGroup &group : found) {
        std::vector<QString> paths;
        for (const FileItem &item : group.items())
            paths.push_back(item.url());
        std::sort(paths.begin(), paths.end());
        groups.insert(paths);
    }
    return groups;
}

// Wall time of a peer, or a negative number when it is not installed; its output in out.
double timePeer(const QString &program, const QStringList &arguments, QByteArray *out = nullptr)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -1;
    QProcess process;
    process.setWorkingDirectory(QDir::tempPath());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (out)
        *out = process.readAllStandardOutput();
    return seconds;
}

// jdupes prints each group as lines of paths with a blank line after it.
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

void compare(const QString &name, const QString &root)
{
    // A warm cache for everyone: one walk and read of everything first.
    timePeer(QStringLiteral("jdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), root});
    double engine = 0;
    const Groups ours = engineGroups(root, &engine);
    QByteArray jdupesOutput;
    const double jdupes = timePeer(QStringLiteral("jdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), root}, &jdupesOutput);
    const double rmlint = timePeer(QStringLiteral("rmlint"), {QStringLiteral("-o"), QStringLiteral("fdupes"), root});
    const double fdupes = timePeer(QStringLiteral("fdupes"), {QStringLiteral("-r"), QStringLiteral("-q"), root});

    std::printf("%s: engine %.2f s, %zu groups", qPrintable(name), engine, ours.size());
    if (jdupes > 0) {
        const Groups theirs = parseGroups(jdupesOutput);
        std::printf("; jdupes %.2f s (engine/jdupes %.2f), groups %s", jdupes, engine / jdupes,
                    theirs == ours ? "equal" : "DIFFER");
    }
    if (rmlint > 0)
        std::printf("; rmlint %.2f s (%.2f)", rmlint, engine / rmlint);
    if (fdupes > 0)
        std::printf("; fdupes %.2f s (%.2f)", fdupes, engine / fdupes);
    std::printf("\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir temporary;
    const QString base = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path()).absolutePath();
    const qint64 megabytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 5000;
    std::printf("warm cache, %d cores\n", QThread::idealThreadCount());
    const QString mixed = QStringLiteral("%1/dupes-%2mb").arg(base).arg(megabytes);
    generateMixedTree(mixed, megabytes);
    compare(QStringLiteral("30,000 files"), mixed);
    const QString sameEnds = base + QStringLiteral("/dupes-same-ends");
    generateSameEndsTree(sameEnds);
    compare(QStringLiteral("2,000 files equal at both ends"), sameEnds);
    return 0;
}
