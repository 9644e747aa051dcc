/*
 * Checks every ScanCategory against a table of raw value, display name, image name and default
 * risk. It also checks that allCases returns the categories in the same order as the table rows,
 * and that fromRawValue accepts only an exact raw value. The default risk is what FileItem falls
 * back on when no label is given.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Models/ScanCategory.h"

namespace halvane {
namespace {

struct CategoryCase
{
    ScanCategory category;
    const char *rawValue;
    const char *displayName;
    const char *systemImage;
    // The label a FileItem gets when none is passed. For example, caches gives safe and
    // developerCaches gives review in the FileItem construction table.
    RiskLabel defaultRisk;
};

void PrintTo(const CategoryCase &testCase, std::ostream *stream)
{
    *stream << testCase.rawValue;
}

// The categories with their names and order, as the screens show them.
const CategoryCase categoryTable[] = {
    {ScanCategory::caches, "caches", "User Caches", "archivebox.fill", RiskLabel::safe},
    {ScanCategory::logs, "logs", "System & App Logs", "doc.plaintext.fill", RiskLabel::safe},
    {ScanCategory::developerCaches, "developerCaches", "Developer Caches", "hammer.fill", RiskLabel::review},
    {ScanCategory::oldDownloads, "oldDownloads", "Old Installers & Downloads", "arrow.down.circle.fill", RiskLabel::safe},
    {ScanCategory::screenshots, "screenshots", "Screenshots", "camera.viewfinder", RiskLabel::review},
    {ScanCategory::largeFiles, "largeFiles", "Large Unused Files", "internaldrive.fill", RiskLabel::review},
    {ScanCategory::duplicates, "duplicates", "Duplicate Files", "doc.on.doc.fill", RiskLabel::review},
    {ScanCategory::appLeftovers, "appLeftovers", "App Leftovers", "trash.slash.fill", RiskLabel::review},
    {ScanCategory::trash, "trash", "Trash Can", "trash.fill", RiskLabel::safe},
    {ScanCategory::messagingMedia, "messagingMedia", "Messaging Media", "message.fill", RiskLabel::review},
    {ScanCategory::browserCaches, "browserCaches", "Browser Caches", "globe", RiskLabel::safe},
    {ScanCategory::manualReview, "manualReview", "Manual Review", "magnifyingglass.circle.fill", RiskLabel::manual},
};

// Parameterized over categoryTable, with one instance per row.
class ScanCategoryTableTest : public ::testing::TestWithParam<CategoryCase>
{
};

TEST_P(ScanCategoryTableTest, HasTheSpecifiedTexts)
{
    const CategoryCase &expected = GetParam();
    EXPECT_EQ(ScanCategories::rawValue(expected.category).toStdString(), expected.rawValue);
    EXPECT_EQ(ScanCategories::displayName(expected.category).toStdString(), expected.displayName);
    EXPECT_EQ(ScanCategories::systemImage(expected.category).toStdString(), expected.systemImage);
    EXPECT_EQ(ScanCategories::defaultRisk(expected.category), expected.defaultRisk);
    // The parse must give back the row's category, so each raw value is unique and matches
    // exactly.
    EXPECT_EQ(ScanCategories::fromRawValue(QString::fromLatin1(expected.rawValue)), expected.category);
}

INSTANTIATE_TEST_SUITE_P(Table, ScanCategoryTableTest, ::testing::ValuesIn(categoryTable));

// The expected list is built from the table rows, so reordering the table also changes the
// required allCases order.
TEST(ScanCategoryTest, AllCasesFollowTheTableOrder)
{
    QList<ScanCategory> expected;
    for (const CategoryCase &row : categoryTable)
        expected.append(row.category);
    EXPECT_EQ(ScanCategories::allCases(), expected);
}

TEST(ScanCategoryTest, RawValueMustMatchExactly)
{
    // Case changes, surrounding spaces, snake_case, a display name and the empty string must all
    // be rejected.
    for (const char *text : {"Caches", "CACHES", " caches", "caches ", "developer_caches", "User Caches", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ScanCategories::fromRawValue(QString::fromLatin1(text)), std::nullopt);
    }
}

} // namespace
} // namespace halvane
