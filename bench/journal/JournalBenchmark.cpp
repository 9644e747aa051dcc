// Records a run of 10,000 entries into a journal that already holds 50,000 and folds it
// into the journal file, as a large organizer run over a year-old journal does.

#include <cstdio>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "HalvaneCore/Platform/Clock.h"
#include "HalvaneCore/Platform/Trash.h"
#include "HalvaneCore/Storage/UndoJournal.h"

namespace {

using namespace halvane;

// Satisfies the journal's constructor. moveToTrash hands back the source path, and nothing is
// remembered about restored items.
class UnusedTrash final : public Trash
{
public:
    QString moveToTrash(const FileMove::Source &item) override { return item.path; }
    std::optional<QString> originalPathOf(const QString &) const override { return std::nullopt; }
    void forgetRestoredItem(const QString &) override {}
};

JournalEntry makeEntry(const QUuid &runId, int index)
{
    // Names differ only by index, so every prefill run of 100 repeats the same hundred paths under
    // new entry ids; the en dash makes each path non-ASCII.
    const QString name = QStringLiteral("Quarterly Report %1 – draft.pdf").arg(index);
    return JournalEntry(QUuid::createUuid(), runId, QDateTime::currentDateTimeUtc(),
                        QStringLiteral("/home/someone/Downloads/") + name,
                        QStringLiteral("/home/someone/.local/share/Trash/files/") + name, 1000 + index, std::nullopt,
                        JournalAction::trashed);
}

double seconds(const QElapsedTimer &timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    // atoi turns a non-number into 0, which gives an empty prefill or an empty timed run.
    const int existing = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int recorded = argc > 2 ? std::atoi(argv[2]) : 10000;
    QTemporaryDir folder;
    UnusedTrash trash;

    {
        // The prefill journal lives in its own scope, so it is destroyed before the timed load
        // opens the same folder.
        UndoJournal journal(trash, Clock::system(), folder.path());
        // existing is written in runs of 100 and rounded down to that. For example, 50050 gives
        // 500 runs, which is 50000 entries.
        for (int run = 0; run < existing / 100; ++run) {
            const QUuid runId = QUuid::createUuid();
            for (int index = 0; index < 100; ++index)
                journal.record(makeEntry(runId, index));
        }
        journal.flush();
    }

    QElapsedTimer timer;
    timer.start();
    UndoJournal journal(trash, Clock::system(), folder.path());
    // The load time covers the constructor alone, reading back what the prefill flushed.
    const double load = seconds(timer);

    timer.restart();
    const QUuid runId = QUuid::createUuid();
    for (int index = 0; index < recorded; ++index)
        journal.record(makeEntry(runId, index));
    const double recording = seconds(timer);
    journal.flush();
    // total is measured from the same restart, so total minus recording is the flush alone.
    const double total = seconds(timer);

    std::printf("journal of %d entries: loaded in %.3f s\n", existing, load);
    std::printf("recorded %d entries in %.3f s (%.1f us each), folded into the journal file in %.3f s\n", recorded,
                recording, recording / recorded * 1e6, total - recording);
    std::printf("recording %d entries into a journal of %d took %.3f s in all (goal: under 2 s)\n", recorded, existing,
                total);
    return 0;
}
