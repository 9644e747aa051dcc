#pragma once

#include <QString>

namespace halvane {

// One conversation with the on-device language model: the instructions it was opened with,
// then one reply per prompt. Earlier conversations are not part of its context.
class LanguageModelSession
{
public:
    virtual ~LanguageModelSession() = default;

    // The model's reply text to the prompt, with the model's default generation options.
    // Throws Error when the model refuses, is busy or fails.
    virtual QString respond(const QString &prompt) = 0;
};

} // namespace halvane
