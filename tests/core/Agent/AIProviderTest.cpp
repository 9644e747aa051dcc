/*
 * Pins the three planner providers: their order, their raw values and display names, and that
 * parsing a raw value gives back its provider.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Agent/AIProvider.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

TEST(AIProviderTest, ThreePlannersInOrderReadOnlyFromTheirExactRawValues)
{
    EXPECT_EQ(AIProviders::allCases(), (QList{AIProvider::heuristic, AIProvider::anthropic, AIProvider::openAI}));
    // Each row must round-trip: the raw value parses back to the same provider.
    const struct
    {
        AIProvider provider;
        const char *rawValue;
        const char *displayName;
    } table[] = {
        {AIProvider::heuristic, "offline_heuristic", "Offline Heuristic (Local)"},
        {AIProvider::anthropic, "anthropic", "Anthropic (Claude)"},
        {AIProvider::openAI, "openai", "OpenAI (GPT-4o)"},
    };
    for (const auto &row : table) {
        EXPECT_EQ(AIProviders::rawValue(row.provider), QLatin1String(row.rawValue));
        EXPECT_EQ(AIProviders::displayName(row.provider), QLatin1String(row.displayName));
        EXPECT_EQ(AIProviders::fromRawValue(QLatin1String(row.rawValue)), row.provider);
    }
    // Parsing is exact: a display-style spelling, a different letter case, a partial name or an
    // empty string all give no provider.
    for (const char *text : {"OpenAI", "", "heuristic", "Anthropic"})
        EXPECT_EQ(AIProviders::fromRawValue(QLatin1String(text)), std::nullopt) << text;
}

} // namespace
} // namespace halvane
