/*
 * Checks the CloudProviders helpers: each case's raw value and symbol name, the round trip from
 * the raw value back to the case, and the order that allCases returns. It also checks that
 * fromRawValue accepts only the exact raw text.
 */
#include <vector>

#include <gtest/gtest.h>

#include "HalvaneCore/FileAccess/CloudProvider.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

struct ProviderCase
{
    CloudProvider provider;
    const char *rawValue;
    const char *systemImage;
};

TEST(CloudProviderTest, CasesInOrderWithTheirNamesAndSymbols)
{
    // Rows are listed in the order allCases must return, and the loop builds expectedOrder from
    // them as it goes.
    const std::vector<ProviderCase> cases{
        {CloudProvider::iCloud, "iCloud Drive", "icloud.fill"},
        {CloudProvider::dropBox, "Dropbox", "shippingbox.fill"},
        {CloudProvider::googleDrive, "Google Drive", "externaldrive.fill"},
        {CloudProvider::oneDrive, "OneDrive", "cloud.fill"},
    };
    QList<CloudProvider> expectedOrder;
    for (const ProviderCase &testCase : cases) {
        SCOPED_TRACE(testCase.rawValue);
        expectedOrder.append(testCase.provider);
        EXPECT_EQ(CloudProviders::rawValue(testCase.provider), QString::fromUtf8(testCase.rawValue));
        EXPECT_EQ(CloudProviders::systemImage(testCase.provider), QString::fromUtf8(testCase.systemImage));
        EXPECT_EQ(CloudProviders::fromRawValue(QString::fromUtf8(testCase.rawValue)), testCase.provider);
    }
    EXPECT_EQ(CloudProviders::allCases(), expectedOrder);
}

TEST(CloudProviderTest, RawValueMustMatchExactly)
{
    // Near misses in case, spacing or wording, a case name instead of its raw value, and the empty
    // string all give nullopt.
    for (const char *text : {"iCloud", "icloud drive", "dropbox", "DropBox", "GoogleDrive", "Google Drive ", "oneDrive",
                             "dropBox", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CloudProviders::fromRawValue(QString::fromUtf8(text)), std::nullopt);
    }
}

} // namespace
} // namespace halvane
