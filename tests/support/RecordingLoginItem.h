#pragma once

#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/LoginItem.h"

namespace halvane::testing {

// A login item held in memory; it counts registrations and refuses them when told to.
class RecordingLoginItem final : public LoginItem
{
public:
    bool isEnabled() const override { return enabled; }
    void registerItem() override
    {
        if (refuses)
            throw PlatformError(QStringLiteral("The login item could not be registered."));
        enabled = true;
        ++registrations;
    }
    void unregisterItem() override { enabled = false; }

    bool enabled = false;
    bool refuses = false;
    int registrations = 0;
};

} // namespace halvane::testing
