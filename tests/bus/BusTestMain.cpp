#include <gtest/gtest.h>

#include <QApplication>

// The bus tests run on a private session bus (see run-with-session-bus); QtDBus wants an
// application object before the first connection, and the window's tests a widget one,
// drawn off screen.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
