#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "HalvaneCore/AutoOrganize/TopicCategorizing.h"

namespace halvane {

class OnDeviceLanguageModel;

// Topic folder names from the on-device language model. Only item names and existing
// folder names reach the model. Names go to it in batches of batchSize, one request per
// batch and one batch after another, each in a fresh conversation: the folders chosen so
// far are the only thing carried from one batch to the next. Holds no state of its own.
class AppleIntelligenceCategorizer final : public TopicCategorizing
{
public:
    static constexpr qsizetype batchSize = 25;

    explicit AppleIntelligenceCategorizer(OnDeviceLanguageModel &model);

    // What every conversation is opened with.
    static QString instructions();
    // The request for one batch, given the folders there are so far.
    static QString prompt(const QStringList &existingTopics, const QStringList &batch);

    // The distinct names, in ascending order, in batches. A batch whose request fails adds
    // nothing; the next still runs.
    QHash<QString, QString> topics(const QStringList &names, const QStringList &existingTopics) override;

private:
    // The reply to one batch; absent when the model failed.
    std::optional<QString> ask(const QStringList &existingTopics, const QStringList &batch) const;

    OnDeviceLanguageModel &m_model;
};

} // namespace halvane
