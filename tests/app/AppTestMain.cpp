#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    // Screens are drawn off screen, also when ctest lists the tests without its environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
