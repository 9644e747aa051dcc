/*
 * Asks the on-device language model for a topic folder for each item name, one batch at a time.
 * topics removes duplicate names, sorts them and cuts them into slices of batchSize. For each
 * slice, ask opens a fresh session with instructions() and sends prompt(), which lists the folders
 * known so far. TopicResponseParser keeps only the reply's entries for that batch's names. The
 * accepted topics join the known list for later prompts. A name whose batch fails, or whose entry
 * the parser drops, is absent from the result.
 */
#include "HalvaneCore/AutoOrganize/AppleIntelligenceCategorizer.h"

#include <algorithm>
#include <exception>

#include <QSet>

#include "HalvaneCore/AutoOrganize/TopicResponseParser.h"
#include "HalvaneCore/Foundation/ScalarOrder.h"
#include "HalvaneCore/Platform/LanguageModelSession.h"
#include "HalvaneCore/Platform/OnDeviceLanguageModel.h"

namespace halvane {

AppleIntelligenceCategorizer::AppleIntelligenceCategorizer(OnDeviceLanguageModel &model)
    : m_model(model)
{
}

QString AppleIntelligenceCategorizer::instructions()
{
    // Joined with newlines; the model is told to reply with a JSON object, which
    // TopicResponseParser reads afterwards.
    return QStringList{
        QStringLiteral("You organize a person's Mac files into topic folders, like a tidy filing cabinet."),
        QStringLiteral("Given file and folder names, choose a short topic folder for each one based on what the "
                       "name suggests,"),
        QStringLiteral("for example Tax Documents, Travel, Invoices, Work Projects, Photos, Installers, Receipts, "
                       "School."),
        QStringLiteral("Folder names are Title Case, one to three words. Reuse an existing folder whenever one fits,"),
        QStringLiteral("and keep the number of distinct folders small."),
        QStringLiteral("Reply with only a JSON object mapping each item name, copied exactly, to its folder name."),
    }
        .join(QLatin1Char('\n'));
}

QString AppleIntelligenceCategorizer::prompt(const QStringList &existingTopics, const QStringList &batch)
{
    QStringList items;
    items.reserve(batch.size());
    for (const QString &name : batch)
        items.append(QStringLiteral("- ") + name);
    // With no existing folders the prompt says "none yet" rather than leaving the list blank.
    return QStringLiteral("Existing folders: ")
           + (existingTopics.isEmpty() ? QStringLiteral("none yet") : existingTopics.join(QStringLiteral(", ")))
           + QStringLiteral("\n\nItems:\n") + items.join(QLatin1Char('\n'));
}

QHash<QString, QString> AppleIntelligenceCategorizer::topics(const QStringList &names,
                                                             const QStringList &existingTopics)
{
    QHash<QString, QString> result;
    // The set drops duplicate names, so each name is asked once; the set's order is not fixed,
    // hence the sort below.
    QStringList sorted = QStringList(QSet<QString>(names.cbegin(), names.cend()).values());
    // A fixed order gives the same batches for the same names on every run.
    std::ranges::sort(sorted, [](const QString &first, const QString &second) {
        return ScalarOrder::less(first, second);
    });

    QStringList known = existingTopics;
    // Example: 60 names give batches of 25, 25 and 10; mid clips the last slice.
    for (qsizetype start = 0; start < sorted.size(); start += batchSize) {
        const QStringList batch = sorted.mid(start, batchSize);
        const std::optional<QString> reply = ask(known, batch);
        // A failed batch leaves known unchanged, so the next prompt lists only the folders from
        // earlier batches.
        if (!reply)
            continue;
        const QHash<QString, QString> placed =
            TopicResponseParser::parse(*reply, QSet<QString>(batch.cbegin(), batch.cend()));
        // In the batch's order, so that the next prompt lists the new folders the same way
        // every time.
        for (const QString &name : batch) {
            const auto topic = placed.constFind(name);
            if (topic == placed.cend())
                continue;
            result.insert(name, *topic);
            // Checked so that a folder chosen for several names is listed once in later prompts.
            if (!known.contains(*topic))
                known.append(*topic);
        }
    }
    return result;
}

std::optional<QString> AppleIntelligenceCategorizer::ask(const QStringList &existingTopics,
                                                         const QStringList &batch) const
{
    try {
        // A fresh conversation per batch: earlier replies are not part of the context.
        const std::unique_ptr<LanguageModelSession> session = m_model.makeSession(instructions());
        // No session means no reply, handled the same as a failed request.
        if (!session)
            return std::nullopt;
        return session->respond(prompt(existingTopics, batch));
    } catch (const std::exception &) {
        // A refusal, a busy model or a failure loses this batch only.
        return std::nullopt;
    }
}

} // namespace halvane
