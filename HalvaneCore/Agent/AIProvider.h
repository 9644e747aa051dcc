#pragma once

#include <optional>

#include <QList>
#include <QString>
#include <QtGlobal>

namespace halvane {

// The planners a user can choose: the offline keyword parser or one of the two online
// language-model services. Encoded as its raw value.
enum class AIProvider {
    heuristic, // "offline_heuristic"
    anthropic, // "anthropic"
    openAI,    // "openai"
};

namespace AIProviders {

const QList<AIProvider> &allCases();
QString rawValue(AIProvider provider);
// The exact raw value, letter case included ("OpenAI" is none).
std::optional<AIProvider> fromRawValue(const QString &rawValue);
// Fixed English labels for the pickers.
QString displayName(AIProvider provider);

} // namespace AIProviders

inline size_t qHash(AIProvider provider, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(provider), seed);
}

} // namespace halvane
