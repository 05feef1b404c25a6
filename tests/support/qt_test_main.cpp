// Widget tests need one QApplication for the whole run; the platform plugin comes from CTest's
// environment (offscreen), never from the test code.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Whatever a test writes "beside the program" (the settings file, its folders) goes to a
    // private folder of this run, never beside the test executable.
    QTemporaryDir programFolder;
    if (!qEnvironmentVariableIsSet("RDTQ_PROGRAM_DIR"))
        qputenv("RDTQ_PROGRAM_DIR", programFolder.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
