#pragma once

#include <QUuid>

namespace halvane {

// New random (version 4) identifiers.
class Identifiers final
{
public:
    Identifiers() = delete;

    // From the process's securely seeded generator: unlike QUuid::createUuid it asks the
    // kernel for nothing, which matters when a scan names every file it finds.
    static QUuid makeRandom();
};

} // namespace halvane
