/*
 * Supplies the process-wide runner: one ProcessCommandRunner, built on first use.
 */
#include "HalvaneCore/Platform/CommandRunner.h"

#include "HalvaneCore/Platform/ProcessCommandRunner.h"

namespace halvane {

CommandRunner &CommandRunner::system()
{
    static ProcessCommandRunner runner;
    return runner;
}

} // namespace halvane
