#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include "FakeAppServices.h"
#include "HalvaneApp/ApplicationShell.h"
#include "HalvaneApp/Desktop/ApplicationIcons.h"
#include "HalvaneApp/MainContentView.h"
#include "support/TemporaryHome.h"
#include "app/MenuEntries.h"

namespace halvane {
namespace {

struct Shell
{
    Shell()
    {
        fakes.preferences.setValue(QStringLiteral("hasCompletedOnboarding"), true);
        shell.show();
        // The user closed the window; the program goes on in the panel.
        shell.window().close();
    }

    testing::TemporaryHome home;
    testing::FakeAppServices fakes;
    ApplicationShell shell{fakes.services(), nullptr};
};

// A click on the panel item, or its "Open Window" entry, brings the closed window back; the
// context menu's own click does not.
TEST(ApplicationShellTest, ThePanelItemBringsTheClosedWindowBack)
{
    struct Case
    {
        const char *name;
        std::function<void(ApplicationShell &)> act;
        bool shown;
    };
    const Case cases[] = {
        {"click", [](ApplicationShell &shell) { Q_EMIT shell.menuBarItem().trayIcon()->activated(QSystemTrayIcon::Trigger); },
         true},
        {"double click",
         [](ApplicationShell &shell) { Q_EMIT shell.menuBarItem().trayIcon()->activated(QSystemTrayIcon::DoubleClick); },
         true},
        {"context menu",
         [](ApplicationShell &shell) { Q_EMIT shell.menuBarItem().trayIcon()->activated(QSystemTrayIcon::Context); },
         false},
        {"Open Window entry",
         [](ApplicationShell &shell) { testing::menuEntry(*shell.menuBarItem().menu(), QStringLiteral("Open Window"))->trigger(); },
         true},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Shell run;
        ASSERT_FALSE(run.shell.window().isVisible());
        testCase.act(run.shell);
        EXPECT_EQ(run.shell.window().isVisible(), testCase.shown);
        if (testCase.shown) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&run.shell.window()));
            EXPECT_EQ(QApplication::activeWindow(), &run.shell.window());
        }
    }
}

// Quit is a window-level action with Ctrl+Q, as in the panel item's menu.
TEST(ApplicationShellTest, CtrlQInTheWindowQuits)
{
    Shell run;
    MainWindow &window = run.shell.window();
    window.bringForward();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy quits(window.quitAction(), &QAction::triggered);
    // The keyboard is in the sidebar, far from any menu.
    window.contentView()->sidebar()->setFocus();

    QTest::keyClick(window.contentView()->sidebar(), Qt::Key_Q, Qt::ControlModifier);

    EXPECT_EQ(quits.count(), 1);
    EXPECT_EQ(window.quitAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(testing::menuEntry(*run.shell.menuBarItem().menu(), QStringLiteral("Quit"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Q));
}

TEST(ApplicationShellTest, TheWindowAndThePanelItemCarryTheProgramIcon)
{
    Shell run;
    const QImage programIcon = ApplicationIcons::program().pixmap(32).toImage();
    ASSERT_FALSE(programIcon.isNull());
    EXPECT_EQ(run.shell.window().windowIcon().pixmap(32).toImage(), programIcon);
    EXPECT_EQ(run.shell.menuBarItem().trayIcon()->icon().pixmap(32).toImage(), programIcon);
    EXPECT_FALSE(ApplicationIcons::genericApplication().pixmap(32).isNull());
}

// The build's desktop entry is one the desktop accepts, and it starts this program with its
// icon.
TEST(ApplicationShellTest, TheDesktopEntryValidates)
{
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {QStringLiteral(HALVANE_DESKTOP_ENTRY)});
    ASSERT_TRUE(validate.waitForFinished(30'000)) << "desktop-file-validate did not run";
    EXPECT_EQ(validate.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    EXPECT_TRUE(validate.readAllStandardOutput().trimmed().isEmpty());

    QSettings entry(QStringLiteral(HALVANE_DESKTOP_ENTRY), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("halvane"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")).toString(), QString::fromLatin1(ApplicationIcons::programIconName));
    EXPECT_EQ(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
}

} // namespace
} // namespace halvane

namespace halvane {
namespace {

// The settings screen's "Show … in Menu Bar" switch writes AppState; the shell shows or
// hides the panel item, keeps the choice for the next start, and lets the program end with
// its window while the item is hidden.
TEST(ApplicationShellTest, ThePanelItemFollowsTheUsersChoiceAcrossStarts)
{
    testing::TemporaryHome home;
    testing::FakeAppServices fakes;
    fakes.preferences.setValue(QStringLiteral("hasCompletedOnboarding"), true);
    const QString key = QString::fromLatin1(ApplicationShell::showMenuBarItemKey);
    {
        ApplicationShell shell(fakes.services(), nullptr);
        shell.show();
        EXPECT_TRUE(shell.menuBarItem().isShown());
        EXPECT_FALSE(fakes.preferences.contains(key));

        fakes.appState.setShowsMenuBarItem(false);
        EXPECT_FALSE(shell.menuBarItem().isShown());
        EXPECT_FALSE(shell.menuBarItem().trayIcon()->isVisible());
        EXPECT_EQ(fakes.preferences.boolean(key), false);
        EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
    }
    {
        // The next start: a new state, the stored choice.
        testing::FakeAppServices next;
        next.preferences.setValue(QStringLiteral("hasCompletedOnboarding"), true);
        next.preferences.setValue(key, false);
        ApplicationShell shell(next.services(), nullptr);
        shell.show();
        EXPECT_FALSE(next.appState.showsMenuBarItem());
        EXPECT_FALSE(shell.menuBarItem().isShown());

        next.appState.setShowsMenuBarItem(true);
        EXPECT_TRUE(shell.menuBarItem().isShown());
        EXPECT_EQ(next.preferences.boolean(key), true);
        EXPECT_EQ(QApplication::quitOnLastWindowClosed(), !QSystemTrayIcon::isSystemTrayAvailable());
    }
}

} // namespace
} // namespace halvane
