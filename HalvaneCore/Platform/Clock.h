#pragma once

#include <QDateTime>

namespace halvane {

// The current time. Services take a Clock so that tests can set the time.
class Clock
{
public:
    virtual ~Clock() = default;

    // The system's clock, in UTC.
    static Clock &system();

    virtual QDateTime now() const = 0;
};

} // namespace halvane
