/*
 * Checks each RiskLabel against a table of its raw value, title, image name, selectability and
 * explanation text. It also checks that allCases keeps declaration order and that fromRawValue
 * accepts only the exact raw values.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Models/RiskLabel.h"

namespace halvane {
namespace {

struct RiskCase
{
    RiskLabel label;
    const char *rawValue;
    const char *title;
    const char *systemImage;
    bool isSelectable;
    const char *explanation;
};

void PrintTo(const RiskCase &testCase, std::ostream *stream)
{
    *stream << testCase.rawValue;
}

// manual is the only label that is not selectable, which matches FileItem never selecting manual
// items.
const RiskCase riskTable[] = {
    {RiskLabel::safe, "safe", "Safe", "checkmark.shield.fill", true,
     "Safe to remove. Temporary cache, log, or installer with no personal data."},
    {RiskLabel::review, "review", "Review", "exclamationmark.triangle.fill", true,
     "Review recommended. May contain personal documents, archives, or screenshots."},
    {RiskLabel::manual, "manual", "Manual", "lock.shield.fill", false,
     "Visible for information only. Protected or sensitive item that Sorrelby Mac will never automatically remove."},
};

class RiskLabelTableTest : public ::testing::TestWithParam<RiskCase>
{
};

TEST_P(RiskLabelTableTest, HasTheSpecifiedTexts)
{
    const RiskCase &expected = GetParam();
    EXPECT_EQ(RiskLabels::rawValue(expected.label).toStdString(), expected.rawValue);
    EXPECT_EQ(RiskLabels::title(expected.label).toStdString(), expected.title);
    EXPECT_EQ(RiskLabels::systemImage(expected.label).toStdString(), expected.systemImage);
    EXPECT_EQ(RiskLabels::isSelectable(expected.label), expected.isSelectable);
    EXPECT_EQ(RiskLabels::explanation(expected.label).toStdString(), expected.explanation);
    // Parsing each raw value must give back the same label, so rawValue and fromRawValue stay
    // inverse.
    EXPECT_EQ(RiskLabels::fromRawValue(QString::fromLatin1(expected.rawValue)), expected.label);
}

INSTANTIATE_TEST_SUITE_P(Table, RiskLabelTableTest, ::testing::ValuesIn(riskTable));

TEST(RiskLabelTest, AllCasesInDeclarationOrderAndExactRawValues)
{
    EXPECT_EQ(RiskLabels::allCases(), (QList<RiskLabel>{RiskLabel::safe, RiskLabel::review, RiskLabel::manual}));
    // Case variants, an unknown word and the empty string must all give nullopt.
    for (const char *text : {"Safe", "MANUAL", "Review", "unsafe", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RiskLabels::fromRawValue(QString::fromLatin1(text)), std::nullopt);
    }
}

} // namespace
} // namespace halvane
