// Widget tests need one QApplication for the whole run; the platform plugin comes from CTest's
// environment (offscreen), never from the test code.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
