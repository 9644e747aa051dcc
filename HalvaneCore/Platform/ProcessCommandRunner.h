#pragma once

#include "HalvaneCore/Platform/CommandRunner.h"

namespace halvane {

// Child processes through QProcess, waited for on the calling thread (no event loop
// needed). The child inherits the environment; its output is collected. Safe on any
// thread: each call has its own process.
class ProcessCommandRunner final : public CommandRunner
{
public:
    Result run(const QString &program, const QStringList &arguments, std::chrono::milliseconds timeout) override;
};

} // namespace halvane
