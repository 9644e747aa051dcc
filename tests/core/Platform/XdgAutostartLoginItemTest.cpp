/*
 * Tests XdgAutostartLoginItem, which writes and removes a desktop entry in the autostart folder
 * under the XDG configuration folder. The fixture gives each test a temporary home and the entry's
 * default path. Entries are compared byte for byte, validated and launched with the desktop tools
 * from the test support code, and read back through isEnabled, which must honour the keys a
 * desktop uses to switch an entry off. A failure must throw PlatformError with a readable
 * description and leave no entry behind.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "HalvaneCore/Platform/PlatformError.h"
#include "HalvaneCore/Platform/XdgAutostartLoginItem.h"
#include "support/DesktopEntryTools.h"
#include "support/FileContent.h"
#include "support/QtPrinters.h"
#include "support/TemporaryHome.h"

namespace halvane {
namespace {

using testing::contentOf;

class XdgAutostartLoginItemTest : public ::testing::Test
{
protected:
    testing::TemporaryHome home;
    // The default place of the entry, used when XDG_CONFIG_HOME is unset.
    QString entry = home.filePath(QStringLiteral(".config/autostart/halvane.desktop"));
};

TEST_F(XdgAutostartLoginItemTest, RegisteringWritesAnEntryTheDesktopAcceptsAndUnregisteringRemovesIt)
{
    XdgAutostartLoginItem item(QStringLiteral("/opt/halvane/bin/halvane"));
    EXPECT_FALSE(item.isEnabled());
    // With no entry present, unregistering does nothing and throws nothing.
    EXPECT_NO_THROW(item.unregisterItem()); // nothing to remove

    item.registerItem();

    EXPECT_EQ(XdgAutostartLoginItem::entryPath(), entry);
    // The Exec value is quoted, and X-GNOME-Autostart-enabled=true is written explicitly.
    EXPECT_EQ(contentOf(entry), QByteArray("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Halvane\n"
                                           "Exec=\"/opt/halvane/bin/halvane\"\n"
                                           "X-GNOME-Autostart-enabled=true\n"));
    const testing::ToolAnswer validation = testing::validateDesktopEntry(entry);
    EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
    // The empty output means the validator printed not even a warning.
    EXPECT_EQ(validation.output, QString());
    EXPECT_TRUE(item.isEnabled());

    item.unregisterItem();
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(item.isEnabled());
}

TEST_F(XdgAutostartLoginItemTest, TheEntryFollowsTheConfigurationFolderAndItsDefault)
{
    // Registering follows XDG_CONFIG_HOME as it stands at the moment of the call.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("elsewhere")).toUtf8());
    XdgAutostartLoginItem item(QStringLiteral("/usr/bin/halvane"));
    item.registerItem();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("elsewhere/autostart/halvane.desktop"))));

    qunsetenv("XDG_CONFIG_HOME");
    // Once the variable is unset, isEnabled looks at the default path, where nothing has been
    // written yet. It reads false even though an entry exists in the other folder.
    EXPECT_FALSE(item.isEnabled());
    item.registerItem();
    EXPECT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(item.isEnabled());
}

TEST_F(XdgAutostartLoginItemTest, TheDesktopStartsExactlyTheProgramWhateverItsPathHolds)
{
    // Each folder name holds characters that Exec quoting or field codes treat specially: spaces,
    // quotes, $, backslash, backticks, %, shell punctuation, non-ASCII letters and a tab.
    const std::vector<QString> folders{
        QStringLiteral("with space"),
        QStringLiteral("quote \" dollar $HOME back\\slash `tick`"),
        QStringLiteral("per%cent %f %%"),
        QStringLiteral("single 'q' ;&|<>~#*?()[]= ünï\u00e7ode"),
        QStringLiteral("tab\there"),
    };
    const QString out = home.filePath(QStringLiteral("started"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HALVANE_TEST_OUT"), out);
    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        QFile::remove(out);
        // The script writes its own path and its argument count. Reading back program|0 proves
        // that exactly this path ran with no extra arguments, such as an expanded %f.
        const QString program = home.makeFile(folder + QStringLiteral("/halvane"),
                                              "#!/bin/sh\nprintf '%s|%s' \"$0\" \"$#\" > \"$HALVANE_TEST_OUT\"\n");
        ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The same entry path is rewritten for each folder, then validated and launched.
        XdgAutostartLoginItem(program).registerItem();

        const testing::ToolAnswer validation = testing::validateDesktopEntry(entry);
        EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
        const testing::ToolAnswer launch = testing::launchDesktopEntry(entry, environment);
        ASSERT_EQ(launch.exitCode, 0) << launch.output.toStdString();
        // The program runs on after gio has returned.
        QElapsedTimer waited;
        waited.start();
        // Polls every 10 ms, for up to ten seconds, until the script's output appears.
        while (contentOf(out).isEmpty() && waited.elapsed() < 10000)
            QThread::msleep(10);
        EXPECT_EQ(QString::fromUtf8(contentOf(out)), program + QStringLiteral("|0"));
    }
}

TEST_F(XdgAutostartLoginItemTest, AnEntryTheDesktopSwitchedOffIsNotEnabled)
{
    XdgAutostartLoginItem item(QStringLiteral("/usr/bin/halvane"));
    // Each case is a hand-written entry together with whether isEnabled should report it as on.
    const struct
    {
        const char *content;
        bool enabled;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nName=Halvane\nExec=halvane\n", true},
        {"[Desktop Entry]\nType=Application\nName=Halvane\nExec=halvane\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nType=Application\nName=Halvane\nExec=halvane\nHidden=true\n", false},
        {"[Desktop Entry]\nType=Application\nName=Halvane\nExec=halvane\nHidden=false\n", true},
        {"[Desktop Entry]\nType=Application\nName=Halvane\nExec=halvane\nNoDisplay=true\n", true}, // menus only
        {"[Other Group]\nName=Halvane\n", false},
        {"not a desktop entry", false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.content);
        // Every case writes over the same entry path, so each case is judged on its own content.
        home.makeFile(QStringLiteral(".config/autostart/halvane.desktop"), testCase.content);
        EXPECT_EQ(item.isEnabled(), testCase.enabled);
    }
}

TEST_F(XdgAutostartLoginItemTest, AFailureLeavesNoEntryAndSaysWhy)
{
    // A control character in the path cannot be written on an Exec line, so registration must fail
    // before any file is written.
    const QString program = QStringLiteral("/opt/bell\u0007/halvane");
    try {
        XdgAutostartLoginItem(program).registerItem();
        ADD_FAILURE() << "registered";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("The program's location %1 cannot be written in an autostart entry").arg(program));
    }
    EXPECT_FALSE(QFile::exists(entry));

    // A file stands where the autostart folder belongs.
    home.makeFile(QStringLiteral(".config/autostart"), "not a folder");
    try {
        XdgAutostartLoginItem(QStringLiteral("/usr/bin/halvane")).registerItem();
        ADD_FAILURE() << "registered";
    } catch (const PlatformError &error) {
        EXPECT_EQ(error.description(), QStringLiteral("The folder %1 cannot be created")
                                           .arg(home.filePath(QStringLiteral(".config/autostart"))));
    }
}

} // namespace
} // namespace halvane
