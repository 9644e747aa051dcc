/*
 * A scripted OnDeviceLanguageModel for tests. Each makeSession call appends a Conversation with
 * its instructions and returns a Session that remembers that conversation's index.
 * Session::respond records the prompt under the model's mutex, then calls the replier outside the
 * lock, or throws PlatformError when none was given. Sessions hold a reference to the model, which
 * must outlive them.
 */
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <QList>
#include <QString>
#include <QStringList>

#include "HalvaneCore/Platform/LanguageModelSession.h"
#include "HalvaneCore/Platform/OnDeviceLanguageModel.h"
#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane::testing {

// An on-device model that answers as the test says and records every conversation: the
// instructions it was opened with and the prompts it was sent.
class FakeLanguageModel final : public OnDeviceLanguageModel
{
public:
    struct Conversation
    {
        QString instructions;
        QStringList prompts;
    };
    // The reply to a prompt; throwing makes the request fail.
    using Replier = std::function<QString(const QString &prompt)>;

    explicit FakeLanguageModel(Replier replier = {}, bool available = true)
        : m_replier(std::move(replier))
        , m_available(available)
    {
    }

    bool isAvailable() const override { return m_available; }

    std::unique_ptr<LanguageModelSession> makeSession(const QString &instructions) override
    {
        const std::lock_guard lock(m_mutex);
        m_conversations.append(Conversation{instructions, {}});
        // The index stays valid because conversations are only ever appended.
        return std::make_unique<Session>(*this, m_conversations.size() - 1);
    }

    QList<Conversation> conversations() const
    {
        const std::lock_guard lock(m_mutex);
        // A copy, so the caller can read it while sessions keep recording.
        return m_conversations;
    }

private:
    class Session final : public LanguageModelSession
    {
    public:
        Session(FakeLanguageModel &model, qsizetype index)
            : m_model(model)
            , m_index(index)
        {
        }

        QString respond(const QString &prompt) override
        {
            {
                const std::lock_guard lock(m_model.m_mutex);
                m_model.m_conversations[m_index].prompts.append(prompt);
            }
            // Called after the lock is released, so a replier may call conversations() without
            // deadlocking on the mutex, which is not recursive.
            if (!m_model.m_replier)
                throw PlatformError(QStringLiteral("The model has nothing to say."));
            return m_model.m_replier(prompt);
        }

    private:
        FakeLanguageModel &m_model;
        qsizetype m_index;
    };

    Replier m_replier;
    bool m_available;
    mutable std::mutex m_mutex;
    QList<Conversation> m_conversations;
};

} // namespace halvane::testing
