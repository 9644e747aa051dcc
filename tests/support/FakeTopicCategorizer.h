#pragma once

#include <functional>
#include <mutex>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "HalvaneCore/AutoOrganize/TopicCategorizing.h"

namespace halvane::testing {

// Gives the topics the test sets and records what it was asked. onAsk runs first, on the
// asking thread: a test may change the disk there, or hold the pass.
class FakeTopicCategorizer final : public TopicCategorizing
{
public:
    struct Request
    {
        QStringList names;
        QStringList existingTopics;
    };

    explicit FakeTopicCategorizer(QHash<QString, QString> topicsByName = {})
        : m_topicsByName(std::move(topicsByName))
    {
    }

    QHash<QString, QString> topics(const QStringList &names, const QStringList &existingTopics) override
    {
        {
            const std::lock_guard lock(m_mutex);
            m_requests.append(Request{names, existingTopics});
        }
        if (onAsk)
            onAsk();
        QHash<QString, QString> answer;
        for (const QString &name : names) {
            if (m_topicsByName.contains(name))
                answer.insert(name, m_topicsByName.value(name));
        }
        return answer;
    }

    QList<Request> requests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    std::function<void()> onAsk;

private:
    QHash<QString, QString> m_topicsByName;
    mutable std::mutex m_mutex;
    QList<Request> m_requests;
};

} // namespace halvane::testing
