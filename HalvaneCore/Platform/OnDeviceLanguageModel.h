#pragma once

#include <memory>

#include <QString>

namespace halvane {

class LanguageModelSession;

// The operating system's on-device language model. Only what a caller puts in its
// instructions and prompts reaches it, and nothing leaves the machine. Safe to call from any
// thread.
class OnDeviceLanguageModel
{
public:
    virtual ~OnDeviceLanguageModel() = default;

    // The system's model. Linux desktops have none: it reports itself not available.
    static OnDeviceLanguageModel &system();

    // Whether the model can answer now.
    virtual bool isAvailable() const = 0;
    // A new conversation with the given instructions. Throws Error when none can be opened.
    virtual std::unique_ptr<LanguageModelSession> makeSession(const QString &instructions) = 0;
};

} // namespace halvane
