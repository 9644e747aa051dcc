#pragma once

#include <optional>

#include <QString>

namespace halvane {

// Where the running program's executable lies.
class ProgramExecutable final
{
public:
    ProgramExecutable() = delete;

    // The executable's path with its links resolved, as the kernel knows it; absent when it
    // cannot be read.
    static std::optional<QString> path();
};

} // namespace halvane
