/*
 * Answers every request for a conversation with a PlatformError; no session object is ever made.
 */
#include "HalvaneCore/Platform/UnavailableLanguageModel.h"

#include "HalvaneCore/Platform/LanguageModelSession.h"
#include "HalvaneCore/Platform/PlatformError.h"

namespace halvane {

std::unique_ptr<LanguageModelSession> UnavailableLanguageModel::makeSession(const QString &)
{
    // The instructions are ignored, since no input leads to a session.
    throw PlatformError(QStringLiteral("This system has no on-device language model."));
}

} // namespace halvane
