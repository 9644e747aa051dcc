/*
 * Checks the privacy and security screen over fake services. Switching the language to German
 * retranslates only the title and the full disk access section, and leaves the four guarantee
 * cards in English. Long descriptions wrap without being cut off in a narrow pane. Screenshots are
 * written in English and Japanese at a size where nothing scrolls. shownTexts flattens the screen
 * into an ordered list of texts, so two snapshots of the same widgets can be compared position by
 * position.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "HalvaneApp/Privacy/PrivacySecurityView.h"
#include "app/FakeAppServices.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "HalvaneCore/Localization/ThreadSafeLanguageStore.h"
#include "app/ScreenshotWriter.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Every text the screen shows, labels and buttons, in a stable order.
QStringList shownTexts(const QWidget &view)
{
    // Label texts come first and button texts after them; two calls on the same widget tree list
    // the children in the same order, so equal indices refer to the same widget.
    QStringList texts;
    for (const QLabel *label : view.findChildren<QLabel *>()) {
        // Empty labels are skipped, so a label that is empty in only one language would shift
        // every later index; the size check in the test guards against that.
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    for (const QPushButton *button : view.findChildren<QPushButton *>())
        texts.append(button->text());
    return texts;
}

// These titles must be shown in English, and because they are absent from the list of changed
// texts, they also stay the same after the switch to German.
const QStringList cardTitles{
    QStringLiteral("100% Local Scanning & Zero Cloud Uploads"),
    QStringLiteral("Strict Metadata-Only AI Boundary"),
    QString::fromUtf8("Trash-Only Deletion — Zero Permanent Erase"),
    QStringLiteral("Hard-Coded Protected Paths Denylist"),
};

TEST(PrivacySecurityViewTest, SwitchingTheLanguageChangesOnlyTheTitleAndTheFullDiskAccessSection)
{
    testing::InMemoryPreferencesStore preferences;
    // Preferences, store and manager are chained so that setLanguage on this manager reaches the
    // view through the fake services.
    ThreadSafeLanguageStore store(preferences);
    LocalizationManager localization(store);
    testing::FakeAppServices fakes(localization);
    PrivacySecurityView view(fakes.services());

    const QStringList english = shownTexts(view);
    for (const QString &title : cardTitles)
        EXPECT_TRUE(english.contains(title)) << title.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("Privacy & Security Guarantee")));

    localization.setLanguage(AppLanguage::de);
    const QStringList german = shownTexts(view);
    // This must hold before the loop below, because at() on the shorter list would go out of
    // range.
    ASSERT_EQ(german.size(), english.size());

    QStringList changedFrom;
    QStringList changedTo;
    // Collects every position whose text differs between the two snapshots, with its English and
    // German text.
    for (qsizetype index = 0; index < english.size(); ++index) {
        if (english.at(index) != german.at(index)) {
            changedFrom.append(english.at(index));
            changedTo.append(german.at(index));
        }
    }
    // Each list is sorted on its own, so the test checks which texts changed and what they became,
    // not which old text maps to which new one.
    changedFrom.sort();
    changedTo.sort();
    EXPECT_EQ(changedFrom,
              (QStringList{QStringLiteral("Full Disk Access Required"), QStringLiteral("Open System Settings"),
                           QStringLiteral("Privacy & Security Guarantee"),
                           QStringLiteral("To discover system caches and unused application leftovers, Sorrelby Mac "
                                          "needs Full Disk Access. Your files never leave your Mac.")}));
    EXPECT_EQ(changedTo,
              (QStringList{QStringLiteral("Datenschutz- und Sicherheitsgarantie"),
                           QStringLiteral("Festplattenvollzugriff erforderlich"),
                           QString::fromUtf8("Systemeinstellungen öffnen"),
                           QString::fromUtf8("Um System-Caches und Reste von Programmen zu finden, benötigt Sorrelby "
                                             "Mac den Festplattenvollzugriff. Ihre Dateien verlassen Ihren Mac nie.")}));
}

TEST(PrivacySecurityViewTest, LongDescriptionsWrapInsideTheirCardsInANarrowPane)
{
    testing::InMemoryPreferencesStore preferences;
    ThreadSafeLanguageStore store(preferences);
    LocalizationManager localization(store);
    testing::FakeAppServices fakes(localization);
    PrivacySecurityView view(fakes.services());
    // 420 pixels is narrow enough that the longer descriptions need several lines.
    view.resize(420, 700);
    view.show();
    QApplication::processEvents();

    const QScrollArea *scroll = view.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // The scrolled content is no wider than the visible area, so nothing runs off to the right.
    EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());

    int wrapped = 0;
    for (const QLabel *label : view.findChildren<QLabel *>()) {
        if (!label->wordWrap() || label->text().isEmpty())
            continue;
        // The label's rectangle in the content widget's coordinates, which line up horizontally
        // with the viewport.
        const QRect inViewport(label->mapTo(scroll->widget(), QPoint(0, 0)), label->size());
        EXPECT_LE(inViewport.right(), scroll->viewport()->width()) << label->text().toStdString();
        // Every line the text needs at this width is there: nothing is cut off below.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10'000),
                                                              Qt::TextWordWrap, label->text());
        // The text is measured as word-wrapped at the label's own width inside a 10'000 pixel tall
        // box, so the height is never clipped; the label must be at least that tall.
        EXPECT_GE(label->height(), needed.height()) << label->text().toStdString();
        // A label counts as wrapped when its text needs more than two lines.
        if (needed.height() > 2 * label->fontMetrics().lineSpacing())
            ++wrapped;
    }
    // The four statements at least run over several lines.
    EXPECT_GE(wrapped, 4);
}

// The test parameter: the language to show and the short name used in the test and file names.
struct ScreenshotLanguage
{
    AppLanguage language;
    const char *name;
};

// GoogleTest calls this to print a parameter in its messages, so failures show the language code.
void PrintTo(const ScreenshotLanguage &language, std::ostream *stream)
{
    *stream << language.name;
}

class PrivacySecurityViewScreenshotTest : public ::testing::TestWithParam<ScreenshotLanguage>
{
};

TEST_P(PrivacySecurityViewScreenshotTest, WritesTheScreen)
{
    testing::TemporaryHome home;
    LocalizationManager::shared().setLanguage(GetParam().language);
    testing::FakeAppServices fakes;
    PrivacySecurityView view(fakes.services());
    view.resize(740, 800);
    view.show();

    // writeScreenshot returns the written file's path, and an empty path means nothing was
    // written.
    const QString file = testing::writeScreenshot(
        view, QStringLiteral("privacy-") + QString::fromLatin1(GetParam().name));
    ASSERT_FALSE(file.isEmpty());
    // The saved image has exactly the widget's 740 by 800 size.
    EXPECT_EQ(QImage(file).size(), QSize(740, 800));
    // The whole screen fits at this size, so the grab shows all of it.
    EXPECT_FALSE(view.findChild<QScrollArea *>()->verticalScrollBar()->isVisible());
    LocalizationManager::shared().setLanguage(AppLanguage::en);
}

INSTANTIATE_TEST_SUITE_P(Languages, PrivacySecurityViewScreenshotTest,
                         ::testing::Values(ScreenshotLanguage{AppLanguage::en, "en"},
                                           ScreenshotLanguage{AppLanguage::ja, "ja"}),
                         [](const ::testing::TestParamInfo<ScreenshotLanguage> &language) {
                             // Each instance is named after its language code, for example
                             // Languages/PrivacySecurityViewScreenshotTest.WritesTheScreen/ja.
                             return std::string(language.param.name);
                         });

} // namespace
} // namespace halvane
