#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace halvane {

// Names a topic folder ("Tax Documents", "Travel") for each of a list of item names.
class TopicCategorizing
{
public:
    virtual ~TopicCategorizing() = default;

    // Item name to topic folder name, for the items it could place: every key is one of
    // names, every value a name fit for a folder. existingTopics: the topic folders there
    // are already, to be reused where one fits. Never fails. Safe to call from any thread.
    virtual QHash<QString, QString> topics(const QStringList &names, const QStringList &existingTopics) = 0;
};

} // namespace halvane
