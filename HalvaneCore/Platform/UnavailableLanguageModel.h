#pragma once

#include "HalvaneCore/Platform/OnDeviceLanguageModel.h"

namespace halvane {

// The on-device language model where the operating system offers none, as on Linux: it is
// never available, and a conversation cannot be opened.
class UnavailableLanguageModel final : public OnDeviceLanguageModel
{
public:
    UnavailableLanguageModel() = default;

    bool isAvailable() const override { return false; }
    // Throws PlatformError.
    std::unique_ptr<LanguageModelSession> makeSession(const QString &instructions) override;
};

} // namespace halvane
