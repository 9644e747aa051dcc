#pragma once

#include <functional>

#include <QList>
#include <QStringList>

#include "HalvaneCore/Platform/CommandRunner.h"

namespace halvane::testing {

// A command runner that runs nothing: it keeps each call and answers success, or what
// answer says.
class RecordingCommandRunner final : public CommandRunner
{
public:
    struct Call
    {
        QString program;
        QStringList arguments;
        std::chrono::milliseconds timeout;
    };

    static Result success()
    {
        Result result;
        result.started = true;
        result.exitStatus = 0;
        return result;
    }

    Result run(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout) override
    {
        calls.append({program, arguments, timeout});
        return answer ? answer(arguments) : success();
    }

    // The command lines, program first, in the order they ran.
    QList<QStringList> commandLines() const
    {
        QList<QStringList> lines;
        for (const Call &call : calls)
            lines.append(QStringList{call.program} + call.arguments);
        return lines;
    }

    QList<Call> calls;
    std::function<Result(const QStringList &arguments)> answer;
};

} // namespace halvane::testing
