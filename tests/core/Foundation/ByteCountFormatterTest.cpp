/*
 * Checks formattedByteCount against a table of byte counts and the exact text each must yield,
 * with one parameterized test per row. The rows pin decimal units of 1000, rounding to whole
 * kilobytes, at most one decimal for megabytes and two for larger units, and the singular "byte"
 * for one. They also cover negative counts and both qint64 extremes.
 */
#include <gtest/gtest.h>

#include "HalvaneCore/Foundation/ByteCountFormatter.h"

namespace halvane {
namespace {

struct ByteCountCase
{
    qint64 bytes;
    const char *expected;
};

// Names each generated case by its byte count alone, so a failure report shows which row failed.
void PrintTo(const ByteCountCase &testCase, std::ostream *stream)
{
    *stream << testCase.bytes;
}

class ByteCountFormatterTest : public ::testing::TestWithParam<ByteCountCase>
{
};

TEST_P(ByteCountFormatterTest, FormatsLikeTheFileBrowser)
{
    EXPECT_EQ(formattedByteCount(GetParam().bytes).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ByteCountFormatterTest,
                         ::testing::Values(ByteCountCase{0, "Zero KB"},
                                           ByteCountCase{1, "1 byte"},
                                           ByteCountCase{2, "2 bytes"},
                                           ByteCountCase{999, "999 bytes"},
                                           ByteCountCase{1000, "1 KB"},
                                           ByteCountCase{1499, "1 KB"},
                                           ByteCountCase{1500, "2 KB"},
                                           ByteCountCase{999499, "999 KB"},
                                           // Rounds up to 1,000 KB, so it is shown in the next unit.
                                           ByteCountCase{999999, "1 MB"},
                                           ByteCountCase{1000000, "1 MB"},
                                           ByteCountCase{1500000, "1.5 MB"},
                                           ByteCountCase{1049999, "1 MB"},
                                           ByteCountCase{1073741824, "1.07 GB"},
                                           ByteCountCase{2000000000, "2 GB"},
                                           ByteCountCase{1500000000, "1.5 GB"},
                                           ByteCountCase{1234567890123, "1.23 TB"},
                                           ByteCountCase{std::numeric_limits<qint64>::max(), "9.22 EB"},
                                           ByteCountCase{-1, "-1 byte"},
                                           ByteCountCase{-1500000, "-1.5 MB"},
                                           ByteCountCase{std::numeric_limits<qint64>::min(), "-9.22 EB"}));

} // namespace
} // namespace halvane
