#pragma once

namespace halvane {

// Memory the program has freed, given back to the system. The C library keeps freed memory
// for later use in one pool per thread that allocated it; after a stage of many threads,
// most of it would stay with the process while the next stage grows elsewhere.
class FreedMemory final
{
public:
    FreedMemory() = delete;

    static void returnToSystem();
};

} // namespace halvane
