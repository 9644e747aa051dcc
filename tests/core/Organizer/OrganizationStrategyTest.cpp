/*
 * Tests the mapping between OrganizationStrategy values and their display text. A parameterized
 * table checks that only the exact text parses, and that each parsed strategy gives back that same
 * text. A second test checks the order of allCases and that a strategy hashes the same as its
 * text.
 */
#include <optional>

#include <gtest/gtest.h>

#include "HalvaneCore/Organizer/OrganizationStrategy.h"

namespace halvane {
namespace {

struct StrategyTextCase
{
    const char *text;
    std::optional<OrganizationStrategy> expected;
};

// Lets gtest name each table row by its quoted text instead of dumping the struct's bytes.
void PrintTo(const StrategyTextCase &testCase, std::ostream *stream)
{
    *stream << '"' << testCase.text << '"';
}

class OrganizationStrategyTextTest : public ::testing::TestWithParam<StrategyTextCase>
{
};

TEST_P(OrganizationStrategyTextTest, OnlyTheExactTextGivesAStrategy)
{
    EXPECT_EQ(OrganizationStrategies::fromRawValue(QString::fromUtf8(GetParam().text)), GetParam().expected);
    if (GetParam().expected) {
        // Round trip: the strategy's raw value must be the very text that produced it.
        EXPECT_EQ(OrganizationStrategies::rawValue(*GetParam().expected).toStdString(), GetParam().text);
    }
}

// Wrong case, a trailing space, the enumerator's own name and the empty string all fail, so
// parsing neither trims nor folds case.
INSTANTIATE_TEST_SUITE_P(Table, OrganizationStrategyTextTest,
                         ::testing::Values(StrategyTextCase{"Smart Categories", OrganizationStrategy::byCategory},
                                           StrategyTextCase{"By Date (Year & Month)", OrganizationStrategy::byDate},
                                           StrategyTextCase{"By File Type", OrganizationStrategy::byType},
                                           StrategyTextCase{"smart categories", std::nullopt},
                                           StrategyTextCase{"By File Type ", std::nullopt},
                                           StrategyTextCase{"byType", std::nullopt},
                                           StrategyTextCase{"", std::nullopt}));

TEST(OrganizationStrategyTest, AllCasesInOrderAndHashedByText)
{
    EXPECT_EQ(OrganizationStrategies::allCases(),
              (QList<OrganizationStrategy>{OrganizationStrategy::byCategory, OrganizationStrategy::byDate,
                                           OrganizationStrategy::byType}));
    for (const OrganizationStrategy strategy : OrganizationStrategies::allCases())
        EXPECT_EQ(qHash(strategy, 5), qHash(OrganizationStrategies::rawValue(strategy), 5));
}

} // namespace
} // namespace halvane
