/*
 * Tests the onboarding sheet as a widget. It covers the step counter and footer buttons across its
 * three steps, the access check made on showing and on Refresh, ticking and removing folder rows,
 * the spinning finish that saves and accepts, the sheet refusing Escape and close, window-modal
 * presentation with a dimmed window and Tab order, and screenshots in two languages. Each
 * fixture-built sheet runs over FakeAppServices, whose hasAccess flag and bookmarkSaver hook the
 * tests set before or between steps. The folder chooser reads m_chosenFolder when called.
 * waitUntil pumps events because rows and saving finish after the click returns.
 */
#include <optional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "HalvaneApp/AppState.h"
#include "HalvaneApp/Onboarding/OnboardingView.h"
#include "HalvaneApp/Onboarding/OnboardingViewModel.h"
#include "HalvaneApp/UI/DimOverlay.h"
#include "HalvaneApp/UI/Spinner.h"
#include "HalvaneCore/FileAccess/FileAccessService.h"
#include "HalvaneCore/Localization/LocalizationManager.h"
#include "app/ScreenshotWriter.h"
#include "app/FakeAppServices.h"
#include "support/InMemoryPreferencesStore.h"
#include "support/EventLoopWait.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

// Owns a temporary home with six folders, the fake services, a FileAccessService over the fakes'
// preferences, and the folder the chooser will hand back.
class OnboardingViewTest : public ::testing::Test
{
protected:
    OnboardingViewTest()
    {
        // Made before any sheet exists; Projects is the folder that later tests pick as a custom
        // one.
        for (const char *folder : {"Downloads", "Documents", "Desktop", "Pictures", ".cache", "Projects"})
            m_home.makeFolder(QString::fromLatin1(folder));
    }

    // A sheet over fake permission and chooser answers, drawn in the shared language.
    std::unique_ptr<OnboardingView> makeSheet()
    {
        // Bookmarks go through m_fileAccess into m_services.preferences, so a test can count the
        // saved dictionary after finishing.
        m_services.bookmarkSaver = [this](const QString &folder) { m_fileAccess.saveBookmark(folder); };
        // The chooser reads m_chosenFolder each time it is called, not when the model is made, so
        // a test can set the folder just before picking; while it is unset the chooser answers
        // nothing.
        auto model = std::make_unique<OnboardingViewModel>(
            m_services.services(), [this]() -> std::optional<QString> { return m_chosenFolder; });
        return std::make_unique<OnboardingView>(std::move(model), LocalizationManager::shared());
    }

    // Only labels visible relative to the widget count, so the texts of hidden steps are left out;
    // this works even before the sheet itself is shown.
    static QStringList labelTexts(const QWidget &widget)
    {
        QStringList texts;
        for (const QLabel *label : widget.findChildren<QLabel *>()) {
            if (label->isVisibleTo(&widget))
                texts.append(label->text());
        }
        return texts;
    }

    // Polls for up to 10 seconds, pumping events 20 ms at a time, and returns the last check, so a
    // timeout shows up as false.
    static bool waitUntil(const std::function<bool()> &condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 10'000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            // Rows go with deleteLater, which processEvents alone never carries out.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return condition();
    }

    testing::TemporaryHome m_home;
    testing::FakeAppServices m_services;
    // Declared after m_services because it is built from m_services.preferences, and members
    // initialise in declaration order.
    FileAccessService m_fileAccess{m_services.preferences};
    // Empty until a test sets it, so the chooser answers nothing by default.
    std::optional<QString> m_chosenFolder;
};

TEST_F(OnboardingViewTest, StepCounterAndFooterFollowTheStep)
{
    auto sheet = makeSheet();
    sheet->show();
    // The sheet has a fixed size, whatever the step.
    EXPECT_EQ(sheet->size(), OnboardingView::sheetSize);

    struct Expected
    {
        const char *counter;
        bool back;
        bool continues;
        bool finishes;
    };
    // One row per step in order: on the last step, Continue gives way to the finish button.
    const Expected steps[] = {
        {"Step 1 of 3", false, true, false},
        {"Step 2 of 3", true, true, false},
        {"Step 3 of 3", true, false, true},
    };
    for (const Expected &step : steps) {
        SCOPED_TRACE(step.counter);
        EXPECT_EQ(sheet->stepCounter()->text(), QString::fromLatin1(step.counter));
        EXPECT_EQ(sheet->backButton()->isVisible(), step.back);
        EXPECT_EQ(sheet->continueButton()->isVisible(), step.continues);
        EXPECT_EQ(sheet->finishButton()->isVisible(), step.finishes);
        // Continue is only clicked while it shows, so the loop stops on step 3 without pressing
        // anything.
        if (step.continues)
            sheet->continueButton()->click();
    }
    EXPECT_EQ(sheet->finishButton()->text(), QStringLiteral("Get Started"));

    // Going back from step 3 brings Continue back on step 2.
    sheet->backButton()->click();
    EXPECT_EQ(sheet->stepCounter()->text(), QStringLiteral("Step 2 of 3"));
    EXPECT_TRUE(sheet->continueButton()->isVisible());
}

TEST_F(OnboardingViewTest, ShowingTheSheetChecksAccessAndRefreshRechecks)
{
    // The fake grants access, yet before show the sheet still reads Limited, so building the sheet
    // alone does not check access.
    m_services.hasAccess = true;
    auto sheet = makeSheet();
    EXPECT_TRUE(labelTexts(*sheet).contains(QStringLiteral("Limited Access (Sandboxed Mode)")));

    sheet->show();
    // Showing ran the check and stored the answer in the shared AppState.
    EXPECT_TRUE(m_services.appState.hasFullDiskAccess());
    EXPECT_TRUE(labelTexts(*sheet).contains(QStringLiteral("Full Disk Access Granted")));

    // The answer is flipped first so the refresh has something new to report; the button is found
    // by its text.
    m_services.hasAccess = false;
    QPushButton *refresh = nullptr;
    for (QPushButton *button : sheet->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Refresh Status"))
            refresh = button;
    }
    ASSERT_NE(refresh, nullptr);
    refresh->click();
    EXPECT_FALSE(m_services.appState.hasFullDiskAccess());
    EXPECT_TRUE(labelTexts(*sheet).contains(QStringLiteral("Limited Access (Sandboxed Mode)")));
    // A refresh does not move the sheet off its step.
    EXPECT_EQ(sheet->stepCounter()->text(), QStringLiteral("Step 1 of 3"));
}

TEST_F(OnboardingViewTest, FolderRowsTickUntickAndRemove)
{
    auto sheet = makeSheet();
    sheet->show();
    sheet->continueButton()->click();

    const QList<QCheckBox *> checks = sheet->findChildren<QCheckBox *>();
    // Five folder rows, each ticked at the start; index 3 is the row the model calls pictures.
    ASSERT_EQ(checks.size(), 5);
    for (const QCheckBox *check : checks)
        EXPECT_TRUE(check->isChecked());
    checks.at(3)->click();
    EXPECT_FALSE(sheet->model().isSelected(ManagedFolderType::pictures));
    // A change made on the model shows in the checkbox, so the view follows the model both ways.
    sheet->model().toggleFolder(ManagedFolderType::pictures, true);
    EXPECT_TRUE(checks.at(3)->isChecked());

    m_chosenFolder = m_home.filePath(QStringLiteral("Projects"));
    sheet->model().pickCustomFolder();
    // The custom row appears after the pick returns, so the test waits for its label.
    EXPECT_TRUE(waitUntil([&] { return labelTexts(*sheet).contains(QStringLiteral("Projects")); }));
    const QList<QToolButton *> removeButtons = sheet->findChildren<QToolButton *>();
    // Only the custom row has a remove tool button, so there is exactly one.
    ASSERT_EQ(removeButtons.size(), 1);
    // A QPointer turns null once the row is deleted, which is how the later wait sees it gone.
    const QPointer<QToolButton> remove = removeButtons.first();

    remove->click();
    // The model drops the path at once; the row widget goes later through deleteLater.
    EXPECT_TRUE(sheet->model().customFolderPaths().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return remove.isNull(); }));
    EXPECT_FALSE(labelTexts(*sheet).contains(QStringLiteral("Projects")));
}

TEST_F(OnboardingViewTest, GetStartedSpinsWhileSavingThenClosesTheSheet)
{
    auto sheet = makeSheet();
    sheet->show();
    sheet->continueButton()->click();
    sheet->continueButton()->click();

    sheet->finishButton()->click();
    // While saving, the button is disabled and its text cleared so that the Spinner child shows in
    // its place.
    EXPECT_FALSE(sheet->finishButton()->isEnabled());
    EXPECT_TRUE(sheet->finishButton()->text().isEmpty());
    const Spinner *spinner = sheet->finishButton()->findChild<Spinner *>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());

    // The sheet hides once saving ends; this waits for that rather than for a fixed time.
    ASSERT_TRUE(waitUntil([&] { return !sheet->isVisible(); }));
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(m_services.preferences.boolean(OnboardingViewModel::completedOnboardingKey), true);
    // Five bookmarks, one for each managed folder left ticked; no custom folder was added in this
    // test.
    EXPECT_EQ(m_services.preferences.dictionary(FileAccessService::bookmarkStorageKey).value_or(QVariantMap{}).size(), 5);
}

TEST_F(OnboardingViewTest, EscapeAndTheCloseButtonLeaveTheSheetOpen)
{
    auto sheet = makeSheet();
    sheet->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(sheet.get(), &escape);
    // Both Escape and close are refused; the completion key is not written at all, not even as
    // false.
    sheet->close();
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(m_services.preferences.contains(OnboardingViewModel::completedOnboardingKey));
}

TEST_F(OnboardingViewTest, PresentOpensAWindowModalSheetThatDeletesItself)
{
    QWidget window;
    window.resize(960, 640);
    window.show();

    // present builds its own model from the services, parents the sheet to the window and shows
    // it.
    const QPointer<OnboardingView> sheet = OnboardingView::present(&window, m_services.services());
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), &window);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->stepCounter()->text(), QStringLiteral("Step 1 of 3"));

    sheet->accept();
    // Accepting leads to the sheet's deletion, seen here as the QPointer going null.
    EXPECT_TRUE(waitUntil([&] { return sheet.isNull(); }));
}

// A change of step or row relayouts level by level, one posted request per level; let
// them all run before the grab, as a running event loop would.
QString grabSettled(OnboardingView &sheet, const QString &name)
{
    // Five passes give each nested layout level its own run, so that a grab does not catch a half
    // laid-out sheet. writeScreenshot returns an empty path when it fails.
    for (int pass = 0; pass < 5; ++pass)
        QApplication::processEvents();
    return testing::writeScreenshot(sheet, name);
}

// Grabs step 1, step 2 with a custom folder added and scrolled to, then step 3, and checks each
// image is sheet-sized and that the first and last steps differ.
void writeStepScreenshots(OnboardingView &sheet, const QString &language, const QString &customFolder)
{
    QStringList files;
    files.append(grabSettled(sheet, QStringLiteral("onboarding-step1-") + language));
    sheet.continueButton()->click();
    // Replaces the chooser made with the model so that the pick returns the given folder.
    sheet.model().setFolderChooser([customFolder] { return std::optional(customFolder); });
    sheet.model().pickCustomFolder();
    // Scrolled to the end, where the added folder's row is.
    for (int pass = 0; pass < 5; ++pass)
        QApplication::processEvents();
    // Takes the first QScrollArea found in the sheet.
    QScrollBar *scrollBar = sheet.findChild<QScrollArea *>()->verticalScrollBar();
    scrollBar->setValue(scrollBar->maximum());
    files.append(grabSettled(sheet, QStringLiteral("onboarding-step2-") + language));
    sheet.continueButton()->click();
    files.append(grabSettled(sheet, QStringLiteral("onboarding-step3-") + language));

    for (const QString &file : files) {
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(QImage(file).size(), OnboardingView::sheetSize);
    }
    // Differing images show that the grab followed the step change rather than reusing the first
    // picture.
    EXPECT_NE(QImage(files.at(0)), QImage(files.at(2)));
}

// The window with the sheet over it, as the program presents it: a button behind the sheet
// shows whether the window still takes input.
struct PresentedSheet
{
    // Waits for the window to become active before presenting, since focus and modality both
    // depend on an active window. A failure is only recorded, so the test's own check on the sheet
    // still reports.
    explicit PresentedSheet(const AppServices &services)
    {
        window.resize(1100, 720);
        behind->setGeometry(40, 600, 120, 30);
        QObject::connect(behind, &QPushButton::clicked, behind, [this] { ++pressedBehind; });
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            ADD_FAILURE() << "the window did not become active";
        sheet = OnboardingView::present(&window, services);
        // Gives the sheet up to 5000 ms to take activation.
        if (!testing::processEventsUntil([this] { return sheet && sheet->isActiveWindow(); }, 5000))
            ADD_FAILURE() << "the sheet did not become active";
    }

    // Declared before behind, so the window exists when behind's initializer parents the button to
    // it; the window then owns and deletes the button.
    QWidget window;
    QPushButton *behind = new QPushButton(QStringLiteral("Behind"), &window);
    // Counts clicks that reach the button behind the sheet; it stays 0 while modality holds.
    int pressedBehind = 0;
    QPointer<OnboardingView> sheet;
};

// The names of the controls Tab reaches from the one that has the keyboard, until it comes
// round again.
QStringList tabRound(int presses)
{
    QStringList reached;
    for (int press = 0; press < presses; ++press) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            return reached;
        QString name = focus->accessibleName();
        if (name.isEmpty()) {
            if (auto *button = qobject_cast<QAbstractButton *>(focus))
                name = button->text().isEmpty() ? button->toolTip() : button->text();
        }
        reached.append(name);
        // Tab goes to whichever control has focus now, so each press moves on from the last.
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return reached;
}

TEST_F(OnboardingViewTest, TheSheetTakesTheKeyboardDimsTheWindowAndTabGoesInReadingOrder)
{
    PresentedSheet presented(m_services.services());
    OnboardingView *sheet = presented.sheet;
    ASSERT_NE(sheet, nullptr);

    // The keyboard is in the sheet, the window behind is dimmed and takes no input, and the
    // sheet lies within the window.
    EXPECT_EQ(QApplication::activeModalWidget(), sheet);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget()));
    const QList<DimOverlay *> veils = presented.window.findChildren<DimOverlay *>();
    // Exactly one DimOverlay, covering the whole window.
    ASSERT_EQ(veils.size(), 1);
    EXPECT_TRUE(veils.first()->isVisible());
    EXPECT_EQ(veils.first()->geometry(), presented.window.rect());
    EXPECT_TRUE(presented.window.geometry().contains(sheet->geometry()));
    // A click as the window system delivers it, which modality may refuse.
    QTest::mouseClick(presented.window.windowHandle(), Qt::LeftButton, {},
                      presented.behind->geometry().center());
    EXPECT_EQ(presented.pressedBehind, 0);

    // Step by step, Tab goes through the step shown, then the footer, and comes round.
    const QString openSettings = LocalizationManager::shared().string(QStringLiteral("permission.open_settings"));
    // Four presses show the wrap: from Open Settings through Refresh Status and Continue back to
    // Open Settings.
    const QStringList firstStep{openSettings, QStringLiteral("Refresh Status"), QStringLiteral("Continue"), openSettings};
    EXPECT_EQ(tabRound(4), firstStep);
    sheet->continueButton()->click();
    // Focus is set on Continue explicitly, so the round starts from a known control on step 2.
    sheet->continueButton()->setFocus(Qt::TabFocusReason);
    QStringList folders;
    for (const ManagedFolderType type : ManagedFolderTypes::allCases())
        folders.append(ManagedFolderTypes::title(type));
    // Nine presses: Continue, the five folder titles, Add Another Folder..., Back, then Continue
    // again to show the wrap.
    const QStringList secondStep = QStringList{QStringLiteral("Continue")} + folders
                                   + QStringList{QStringLiteral("Add Another Folder..."), QStringLiteral("Back"),
                                                 QStringLiteral("Continue")};
    EXPECT_EQ(tabRound(9), secondStep);
}

// Every step, a tick and the finish, by keys alone; Escape never closes the sheet.
TEST_F(OnboardingViewTest, AKeyboardOnlyWalkThroughTheSheet)
{
    // Set before present, which builds its own model from the same services, so bookmarks still
    // reach m_fileAccess.
    m_services.bookmarkSaver = [this](const QString &folder) { m_fileAccess.saveBookmark(folder); };
    PresentedSheet presented(m_services.services());
    QPointer<OnboardingView> sheet = presented.sheet;
    ASSERT_NE(sheet, nullptr);
    // Each key goes to whatever has focus at that moment, as a user's typing would.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };

    // Escape on the presented sheet must neither close nor delete it.
    press(Qt::Key_Escape);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_TRUE(sheet->isVisible());

    // Step 1: past the two buttons to Continue.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sheet->continueButton());
    // Space activates the focused button; steps are counted from 0, so 1 is the second step.
    press(Qt::Key_Space);
    EXPECT_EQ(sheet->model().currentStep(), 1);

    // Step 2: round to the first folder (Downloads), untick it, on to Continue.
    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_FALSE(sheet->model().isSelected(ManagedFolderType::downloads));
    // Seven presses: four more folders, Add Another Folder..., Back, then Continue.
    for (int step = 0; step < 7; ++step)
        press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sheet->continueButton());
    press(Qt::Key_Return);
    EXPECT_EQ(sheet->model().currentStep(), 2);

    // Step 3: Continue gave way to Get Started, which takes Enter.
    press(Qt::Key_Escape);
    ASSERT_FALSE(sheet.isNull());
    QWidget *focus = QApplication::focusWidget();
    // Walks Tab until the finish button; each press must move focus, or the assertion stops what
    // would be an endless loop.
    while (focus != sheet->finishButton()) {
        press(Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), focus) << "Tab stopped moving";
        focus = QApplication::focusWidget();
    }
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sheet.isNull(); }));
    EXPECT_TRUE(m_services.preferences.boolean(OnboardingViewModel::completedOnboardingKey).value_or(false));
    // Four bookmarks: five managed folders less Downloads, unticked earlier by Space.
    EXPECT_EQ(m_services.preferences.dictionary(FileAccessService::bookmarkStorageKey).value_or(QVariantMap{}).size(), 4);
    // Closing the sheet removes the overlay from the window.
    EXPECT_TRUE(presented.window.findChildren<DimOverlay *>().isEmpty());
}

TEST_F(OnboardingViewTest, ScreenshotsInEnglish)
{
    auto sheet = makeSheet();
    sheet->show();
    writeStepScreenshots(*sheet, QStringLiteral("en"), m_home.filePath(QStringLiteral("Projects")));
    EXPECT_TRUE(labelTexts(*sheet).contains(QStringLiteral("Sorrelby your Mac with zero effort.")));
}

TEST_F(OnboardingViewTest, ScreenshotsInJapaneseKeepTheFixedTextsEnglish)
{
    // The language is shared by the whole process, so it is reset to English at the end; an ASSERT
    // inside writeStepScreenshots only returns from that helper, so the reset still runs.
    LocalizationManager::shared().setLanguage(AppLanguage::ja);
    auto sheet = makeSheet();
    sheet->show();
    writeStepScreenshots(*sheet, QStringLiteral("ja"), m_home.filePath(QStringLiteral("Projects")));
    const QStringList texts = labelTexts(*sheet);
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Macを手間なくクリーンに。")));
    // The section title stays in English under the Japanese language.
    EXPECT_TRUE(texts.contains(QStringLiteral("Safety & Core Invariants")));
    EXPECT_EQ(sheet->stepCounter()->text(), QStringLiteral("Step 3 of 3"));
    LocalizationManager::shared().setLanguage(AppLanguage::en);
}

} // namespace
} // namespace halvane
