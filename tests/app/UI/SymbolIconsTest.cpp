/*
 * Checks the SymbolIcons lookup from the outside. Every name on the sorted list must be known,
 * must give a non-null icon, and must give a 32 × 32 pixmap whose fully opaque pixels all carry
 * the requested colour. A translucent colour, a separate selected-state colour and a device pixel
 * ratio must each reach the drawn output. Names off the list, including near misses in case,
 * spacing or spelling, must give null icons and pixmaps. inkOf reduces a pixmap to pixel counts
 * and a highest alpha, and every test judges drawings only through those numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "HalvaneApp/UI/SymbolIcons.h"
#include "support/QtPrinters.h"

namespace halvane {
namespace {

// Every symbol name the program's screens show, sorted.
const char *const screenSymbols[] = {
    "app.badge.checkmark",
    "app.dashed",
    "app.fill",
    "archivebox.fill",
    "arrow.counterclockwise.circle.fill",
    "arrow.down.circle.fill",
    "arrow.down.to.line.compact",
    "arrow.right",
    "arrow.right.circle",
    "arrow.right.circle.fill",
    "arrow.right.doc.on.clipboard",
    "arrow.triangle.2.circlepath",
    "arrow.up.forward.app",
    "arrow.uturn.backward",
    "arrow.uturn.backward.circle.fill",
    "calendar",
    "camera.viewfinder",
    "checklist",
    "checklist.checked",
    "checkmark",
    "checkmark.circle.fill",
    "checkmark.seal.fill",
    "checkmark.shield",
    "checkmark.shield.fill",
    "chevron.down",
    "chevron.right",
    "clock.arrow.circlepath",
    "cloud.fill",
    "doc",
    "doc.fill",
    "doc.on.doc",
    "doc.on.doc.fill",
    "doc.plaintext.fill",
    "exclamationmark.triangle.fill",
    "externaldrive.fill",
    "eye",
    "eye.slash.fill",
    "folder",
    "folder.badge.gearshape",
    "folder.badge.plus",
    "folder.fill",
    "folder.fill.badge.gearshape",
    "gauge.with.needle.fill",
    "gearshape",
    "gearshape.fill",
    "globe",
    "hammer.fill",
    "hand.raised.shield.fill",
    "icloud.fill",
    "info.circle.fill",
    "internaldrive",
    "internaldrive.fill",
    "lock.fill",
    "lock.shield.fill",
    "magnifyingglass",
    "magnifyingglass.circle.fill",
    "menubar.dock.rectangle",
    "message.fill",
    "photo.stack.fill",
    "play.fill",
    "plus",
    "scalemass",
    "shield.lefthalf.filled",
    "shippingbox.fill",
    "slider.horizontal.3",
    "trash",
    "trash.circle.fill",
    "trash.fill",
    "trash.slash.fill",
    "wand.and.stars",
    "xmark.circle",
};

// Counts gathered in one pass over a pixmap; the tests never look at where pixels lie, only at how
// many fall in each class.
struct InkSummary
{
    int inkedPixels = 0;         // pixels with any coverage
    int opaquePixels = 0;        // fully covered pixels
    int opaqueInOtherColour = 0; // fully covered pixels whose colour is not the one asked for
    // Highest alpha of any pixel, from 0 to 255; it shows whether the alpha of the asked colour,
    // such as 128, caps the whole drawing.
    int maximumAlpha = 0;
};

InkSummary inkOf(const QPixmap &pixmap, const QColor &expected)
{
    // Converting to ARGB32 gives pixelColor one known, non-premultiplied format whatever the
    // pixmap held, so alpha and RGB compare directly with the asked colour.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    InkSummary summary;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Taken before the transparent skip, so a completely blank pixmap reports 0 here.
            summary.maximumAlpha = std::max(summary.maximumAlpha, pixel.alpha());
            if (pixel.alpha() == 0)
                continue;
            ++summary.inkedPixels;
            // Partly covered edge pixels are counted as ink but left out of the colour check; only
            // pixels at alpha 255 must match exactly.
            if (pixel.alpha() == 255) {
                ++summary.opaquePixels;
                // rgb() drops alpha, so only red, green and blue are compared; a fully opaque
                // pixel in the right hue but wrong shade still counts as off-colour.
                if (pixel.rgb() != expected.rgb())
                    ++summary.opaqueInOtherColour;
            }
        }
    }
    return summary;
}

TEST(SymbolIconsTest, EverySymbolTheScreensNameIsDrawnInTheColourAsked)
{
    // Red, green and blue all differ and none is 0 or 255, so a drawing in black, white or any
    // fixed colour of the file's own would be caught as off-colour.
    const QColor accent(0x12, 0x8a, 0xd4);
    for (const char *name : screenSymbols) {
        const QString symbol = QString::fromLatin1(name);
        // Labels every failure inside the loop with the symbol's name, since one loop covers all
        // of them.
        SCOPED_TRACE(name);
        EXPECT_TRUE(SymbolIcons::contains(symbol));
        EXPECT_FALSE(SymbolIcons::icon(symbol, accent).isNull());

        const QPixmap pixmap = SymbolIcons::pixmap(symbol, accent, 32);
        // ASSERT ends the whole test here, not just this symbol; the size and ink checks below
        // would be meaningless on a null pixmap.
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(32, 32));
        const InkSummary ink = inkOf(pixmap, accent);
        // A visible drawing, not a blank square and not a square filled edge to edge.
        EXPECT_GT(ink.inkedPixels, 20);
        // 32 × 32 is 1024 pixels; reaching that count would mean every pixel is covered, a filled
        // square rather than a shape.
        EXPECT_LT(ink.inkedPixels, 32 * 32);
        // The solid parts take the colour asked for: the file paints in the current colour
        // rather than a colour of its own.
        EXPECT_GT(ink.opaquePixels, 0);
        EXPECT_EQ(ink.opaqueInOtherColour, 0);
    }
}

TEST(SymbolIconsTest, ColourAlphaSelectedStateAndPixelRatioCarryThrough)
{
    const QString symbol = QStringLiteral("trash.fill");

    // Alpha 128 is about half of 255; with a tolerance of 2 the drawing's highest alpha must land
    // between 126 and 130, allowing for rounding when the colour is painted.
    const QColor halfRed(200, 30, 30, 128);
    const InkSummary translucent = inkOf(SymbolIcons::pixmap(symbol, halfRed, 24), halfRed);
    EXPECT_GT(translucent.inkedPixels, 0);
    EXPECT_NEAR(translucent.maximumAlpha, 128, 2);

    const QColor accent(0x12, 0x8a, 0xd4);
    const QColor selected(Qt::white);
    // One icon carries two colours: the Normal-mode pixmap is checked against the accent and the
    // Selected-mode one against white, so both states must be drawn from the same name in their
    // own colour.
    const QIcon icon = SymbolIcons::icon(symbol, accent, selected);
    const InkSummary normal = inkOf(icon.pixmap(QSize(24, 24), QIcon::Normal), accent);
    const InkSummary onSelection = inkOf(icon.pixmap(QSize(24, 24), QIcon::Selected), selected);
    EXPECT_GT(normal.opaquePixels, 0);
    EXPECT_EQ(normal.opaqueInOtherColour, 0);
    EXPECT_GT(onSelection.opaquePixels, 0);
    EXPECT_EQ(onSelection.opaqueInOtherColour, 0);

    // 16 logical pixels at ratio 2.0 give a pixmap of 32 × 32 device pixels, and the ratio must
    // stay on the pixmap so it paints at 16 logical pixels.
    const QPixmap sharp = SymbolIcons::pixmap(symbol, accent, 16, 2.0);
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    EXPECT_DOUBLE_EQ(sharp.devicePixelRatio(), 2.0);
}

TEST(SymbolIconsTest, AnUnknownNameGivesNoIcon)
{
    // The empty name, an unknown name, an upper-case spelling, a trailing space and two other
    // spellings: the test requires an exact string match, with no folding of case or whitespace.
    for (const char *name : {"", "no.such.symbol", "GEARSHAPE.FILL", "gearshape.fill ", "nav.settings", "gear-fill"}) {
        SCOPED_TRACE(name);
        const QString symbol = QString::fromLatin1(name);
        EXPECT_FALSE(SymbolIcons::contains(symbol));
        EXPECT_TRUE(SymbolIcons::icon(symbol, Qt::black, Qt::white).isNull());
        EXPECT_TRUE(SymbolIcons::pixmap(symbol, Qt::black, 16).isNull());
    }
}

} // namespace
} // namespace halvane
