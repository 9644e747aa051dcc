/*
 * Tests DiskUsageBar in three ways. The first is the pure segmentWidths function against a table
 * of counts. The second is the clamped counts the widget stores, along with its legend and total
 * text. The third is the rendered pixels, with segments separated by gaps. The expected widths in
 * the table follow one rule. System is the used bytes beyond the reclaimable ones, floored at 0,
 * over total. Reclaimable is reclaimable over total. Free takes what is left of the width after
 * both segments and two 2-pixel gaps, floored at 0. Free bytes change only the legend, and a
 * language change retitles only the keyed legend titles.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "HalvaneApp/Dashboard/DiskUsageBar.h"
#include "HalvaneApp/UI/Palette.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

constexpr qint64 GB = 1000LL * 1000 * 1000;

struct BarCase
{
    // Used as the test instance's name.
    const char *name;
    qint64 total, used, reclaimable, free;
    // The width passed to segmentWidths and used to resize the widget.
    qreal width;
    // Expected widths of the system, reclaimable and free segments.
    qreal systemWidth, reclaimableWidth, freeWidth;
    // Expected clamped counts.
    qint64 storedTotal, storedUsed, storedReclaimable, storedFree;
    QStringList legendValues;
    QString totalText;
};

// The text shown for any count of zero, including counts that were negative.
const QString zeroKB = QStringLiteral("Zero KB");

// Example from OrdinaryDisk at width 1000: system is (320 − 42) / 500 × 1000 = 556, reclaimable is
// 42 / 500 × 1000 = 84, and free is 1000 − 4 − 556 − 84 = 356. Negative counts are stored as 0,
// and a total of zero or less is stored as 1. Used above total is neither capped nor shrunk: 1500
// of 1000 gives 600 of 400.
const BarCase barCases[] = {
    {"ZeroSummaryClampsTheTotalAndLetsFreeFill", 0, 0, 0, 0, 400, 0, 0, 396, 1, 0, 0, 0,
     {zeroKB, zeroKB, zeroKB}, QStringLiteral("Total: 1 byte")},
    {"NegativeCountsAreDrawnAndShownAsZero", -5 * GB, -1, -2, -3, 400, 0, 0, 396, 1, 0, 0, 0,
     {zeroKB, zeroKB, zeroKB}, QStringLiteral("Total: 1 byte")},
    {"NegativeUsedKeepsTheReclaimableShare", 1000, -1, 250, -7, 400, 0, 100, 296, 1000, 0, 250, 0,
     {zeroKB, QStringLiteral("250 bytes"), zeroKB}, QStringLiteral("Total: 1 KB")},
    {"ReclaimableAboveUsedLeavesNoSystemShare", 1000, 100, 300, 900, 400, 0, 120, 276, 1000, 100, 300, 900,
     {zeroKB, QStringLiteral("300 bytes"), QStringLiteral("900 bytes")}, QStringLiteral("Total: 1 KB")},
    {"UsedEqualToTotalSpansTheWidth", 1000, 1000, 250, 0, 400, 300, 100, 0, 1000, 1000, 250, 0,
     {QStringLiteral("750 bytes"), QStringLiteral("250 bytes"), zeroKB}, QStringLiteral("Total: 1 KB")},
    {"UsedAboveTotalIsNotCapped", 1000, 1500, 0, 0, 400, 600, 0, 0, 1000, 1500, 0, 0,
     {QStringLiteral("2 KB"), zeroKB, zeroKB}, QStringLiteral("Total: 1 KB")},
    {"OrdinaryDisk", 500 * GB, 320 * GB, 42 * GB, 180 * GB, 1000, 556, 84, 356, 500 * GB, 320 * GB, 42 * GB,
     180 * GB, {QStringLiteral("278 GB"), QStringLiteral("42 GB"), QStringLiteral("180 GB")},
     QStringLiteral("Total: 500 GB")},
};

class DiskUsageBarCases : public ::testing::TestWithParam<BarCase>
{
};

TEST_P(DiskUsageBarCases, ClampsComputesWidthsAndShowsTheLegend)
{
    const BarCase &c = GetParam();

    const DiskUsageBar::Segments widths = DiskUsageBar::segmentWidths(c.total, c.used, c.reclaimable, c.width);
    EXPECT_DOUBLE_EQ(widths.system, c.systemWidth);
    EXPECT_DOUBLE_EQ(widths.reclaimable, c.reclaimableWidth);
    EXPECT_DOUBLE_EQ(widths.free, c.freeWidth);

    // The stored counts, legend values and total text must match the clamped values from the
    // table.
    DiskUsageBar bar(c.total, c.used, c.reclaimable, c.free, LocalizationManager::shared());
    EXPECT_EQ(bar.totalBytes(), c.storedTotal);
    EXPECT_EQ(bar.usedBytes(), c.storedUsed);
    EXPECT_EQ(bar.reclaimableBytes(), c.storedReclaimable);
    EXPECT_EQ(bar.freeBytes(), c.storedFree);
    EXPECT_EQ(bar.legendTitles(), (QStringList{QStringLiteral("System & Apps"), QStringLiteral("Reclaimable Now"),
                                               QStringLiteral("Current Free Space")}));
    EXPECT_EQ(bar.legendValues(), c.legendValues);
    EXPECT_EQ(bar.totalText(), c.totalText);

    // The widget draws with the widths of its own width.
    bar.resize(int(c.width), bar.sizeHint().height());
    EXPECT_DOUBLE_EQ(bar.segments().system, c.systemWidth);
    EXPECT_DOUBLE_EQ(bar.segments().reclaimable, c.reclaimableWidth);
    EXPECT_DOUBLE_EQ(bar.segments().free, c.freeWidth);
}

INSTANTIATE_TEST_SUITE_P(Counts, DiskUsageBarCases, ::testing::ValuesIn(barCases),
                         [](const ::testing::TestParamInfo<BarCase> &parameter) { return std::string(parameter.param.name); });

// The bar as a card shows it: inside a parent, on white.
QImage drawn(qint64 total, qint64 used, qint64 reclaimable, qint64 free, int width)
{
    // The bar is a child of a plain card widget, as on the dashboard. It is rendered onto an image
    // filled with white first.
    QWidget card;
    auto *bar = new DiskUsageBar(total, used, reclaimable, free, LocalizationManager::shared(), &card);
    bar->setGeometry(0, 0, width, bar->sizeHint().height());
    QImage image(bar->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Without the window background, so that the fills land on the white.
    bar->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The colour a translucent fill gives on white.
QColor onWhite(const QColor &color)
{
    // An alpha blend over white, for example a channel of 0 at alpha 0.2 gives 0 × 0.2 + 255 × 0.8
    // = 204.
    const auto blend = [&](int channel) { return qRound(channel * color.alphaF() + 255 * (1 - color.alphaF())); };
    return QColor(blend(color.red()), blend(color.green()), blend(color.blue()));
}

void expectColorNear(const QImage &image, int x, const QColor &expected)
{
    // Samples halfway down the bar, with a tolerance of 2 per channel for rounding and
    // antialiasing.
    const QColor actual = image.pixelColor(x, DiskUsageBar::barHeight / 2);
    EXPECT_NEAR(actual.red(), expected.red(), 2) << "at x " << x;
    EXPECT_NEAR(actual.green(), expected.green(), 2) << "at x " << x;
    EXPECT_NEAR(actual.blue(), expected.blue(), 2) << "at x " << x;
}

TEST(DiskUsageBarTest, PaintsTheThreeSegmentsSideBySideWithGaps)
{
    // System 100 wide, a gap, reclaimable 100 wide from 102, a gap, free from 204.
    const QImage image = drawn(1000, 500, 250, 500, 400);

    // System is primary text at 70% opacity and free is secondary text at 20%. Reclaimable is
    // compared against opaque orange directly.
    const QColor system = onWhite(Palette::withOpacity(Palette::primaryText(), 0.7));
    const QColor free = onWhite(Palette::withOpacity(Palette::secondaryText(), 0.2));
    expectColorNear(image, 50, system);
    expectColorNear(image, 99, system);
    // Pixels 101 and 203 lie in the two gaps, so they must stay white.
    expectColorNear(image, 101, Qt::white);
    expectColorNear(image, 103, Palette::orange());
    expectColorNear(image, 201, Palette::orange());
    expectColorNear(image, 203, Qt::white);
    expectColorNear(image, 205, free);
    expectColorNear(image, 390, free);
}

TEST(DiskUsageBarTest, AZeroSummaryIsAllFreeAndAFullDiskHasNoFreeSegment)
{
    const QColor free = onWhite(Palette::withOpacity(Palette::secondaryText(), 0.2));

    // With every count zero, the bar is free space from end to end.
    const QImage emptyImage = drawn(0, 0, 0, 0, 400);
    expectColorNear(emptyImage, 10, free);
    expectColorNear(emptyImage, 200, free);
    expectColorNear(emptyImage, 390, free);

    // The two gaps push the reclaimable segment 2 past the right edge, where it is cut off.
    const QImage fullImage = drawn(1000, 1000, 250, 0, 400);
    expectColorNear(fullImage, 350, Palette::orange());
    expectColorNear(fullImage, 395, Palette::orange());
}

TEST(DiskUsageBarTest, FreeBytesChangeTheLegendButNeverTheBar)
{
    DiskUsageBar matching(500 * GB, 320 * GB, 42 * GB, 180 * GB, LocalizationManager::shared());
    DiskUsageBar mismatching(500 * GB, 320 * GB, 42 * GB, 3 * GB, LocalizationManager::shared());

    // The free count differs, 180 GB against 3 GB, but widths use only total, used and
    // reclaimable. The bar strip must be identical, while the images as a whole differ in the
    // legend below it.
    const QImage matchingImage = drawn(500 * GB, 320 * GB, 42 * GB, 180 * GB, 600);
    const QImage mismatchingImage = drawn(500 * GB, 320 * GB, 42 * GB, 3 * GB, 600);
    const QRect bar(0, 0, 600, DiskUsageBar::barHeight);
    EXPECT_EQ(matchingImage.copy(bar), mismatchingImage.copy(bar));
    EXPECT_NE(matchingImage, mismatchingImage);

    // The first two legend values and the total text are the same for both bars. Only the free
    // value differs.
    EXPECT_EQ(matching.legendValues().mid(0, 2), mismatching.legendValues().mid(0, 2));
    EXPECT_EQ(matching.legendValues().at(2), QStringLiteral("180 GB"));
    EXPECT_EQ(mismatching.legendValues().at(2), QStringLiteral("3 GB"));
    EXPECT_EQ(matching.totalText(), mismatching.totalText());
}

TEST(DiskUsageBarTest, ALanguageChangeRetitlesOnlyTheKeyedLegendTitles)
{
    testing::TemporaryHome home;
    LocalizationManager &localization = LocalizationManager::shared();
    DiskUsageBar bar(0, 0, 0, 0, localization);

    // Of the three legend titles, the last two change to Japanese. "System & Apps" and the total
    // text stay in English.
    localization.setLanguage(AppLanguage::ja);

    EXPECT_EQ(bar.legendTitles(), (QStringList{QStringLiteral("System & Apps"), QString::fromUtf8("今すぐ解放可能"),
                                               QString::fromUtf8("現在の空き容量")}));
    EXPECT_EQ(bar.totalText(), QStringLiteral("Total: 1 byte"));
}

} // namespace
} // namespace halvane
