/*
 * Maps each AIProvider to its stored raw value and its picker label through one table. The table
 * is indexed by the enum's numeric value, so the order of its entries must follow the order in
 * which the enum declares its cases.
 */
#include "HalvaneCore/Agent/AIProvider.h"

#include <array>

namespace halvane::AIProviders {

namespace {

struct Traits
{
    AIProvider provider;
    const char *rawValue;
    const char *displayName;
};

constexpr std::array<Traits, 3> traitsTable{{
    {AIProvider::heuristic, "offline_heuristic", "Offline Heuristic (Local)"},
    {AIProvider::anthropic, "anthropic", "Anthropic (Claude)"},
    {AIProvider::openAI, "openai", "OpenAI (GPT-4o)"},
}};

const Traits &traits(AIProvider provider)
{
    // The enum's value is the table position: heuristic 0, anthropic 1, openAI 2.
    return traitsTable[static_cast<std::size_t>(provider)];
}

} // namespace

const QList<AIProvider> &allCases()
{
    static const QList<AIProvider> cases{AIProvider::heuristic, AIProvider::anthropic, AIProvider::openAI};
    return cases;
}

QString rawValue(AIProvider provider)
{
    return QString::fromLatin1(traits(provider).rawValue);
}

std::optional<AIProvider> fromRawValue(const QString &text)
{
    // A linear scan with an exact, case-sensitive comparison; text that matches no entry gives
    // nullopt.
    for (const Traits &entry : traitsTable) {
        if (text == QLatin1String(entry.rawValue))
            return entry.provider;
    }
    return std::nullopt;
}

QString displayName(AIProvider provider)
{
    // Labels are decoded as UTF-8, while raw values are decoded as Latin-1.
    return QString::fromUtf8(traits(provider).displayName);
}

} // namespace halvane::AIProviders
