#pragma once

namespace halvane {

// How many processors this process may run on: the CPUs of its affinity mask (a process
// started with taskset, or in a container limited to two CPUs, gets two), at least one.
class Processors final
{
public:
    Processors() = delete;

    static int available();
};

} // namespace halvane
