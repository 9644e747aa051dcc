#include <gtest/gtest.h>

#include <QCoreApplication>

// The bus tests run on a private session bus (see run-with-session-bus); QtDBus wants an
// application object before the first connection.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
