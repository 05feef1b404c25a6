// The render tests draw with OpenGL on the xcb platform (under xvfb-run, Mesa's software GL).
// Without a display they still start, on the offscreen platform, and every test skips with the
// reason; listing the tests needs no application at all.
#include <QApplication>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

int main(int argc, char** argv)
{
    QTemporaryDir programFolder;
    if (!qEnvironmentVariableIsSet("RDTQ_PROGRAM_DIR"))
        qputenv("RDTQ_PROGRAM_DIR", programFolder.path().toUtf8());
    bool listingOnly = false;
    for (int i = 1; i < argc; ++i)
        listingOnly = listingOnly || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QApplication> app;
    if (!listingOnly)
        app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
