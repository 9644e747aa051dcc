#pragma once

#include <chrono>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace halvane {

// Runs a program as a child process and waits for it, up to a time limit. Tests hand in a
// runner that records the calls.
class CommandRunner
{
public:
    struct Result
    {
        bool started = false;
        bool timedOut = false; // the child was killed at the time limit
        int exitStatus = -1;   // when it exited by itself
        QByteArray standardOutput;
        QByteArray standardError;

        bool succeeded() const { return started && !timedOut && exitStatus == 0; }
    };

    virtual ~CommandRunner() = default;

    // Child processes of this process.
    static CommandRunner &system();

    // program is looked up in PATH when it holds no slash. Never throws.
    virtual Result run(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout) = 0;
};

} // namespace halvane
