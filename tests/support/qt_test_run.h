#pragma once

// Runs the tests of a widget test executable: one QApplication for the whole run. Listing the tests
// (CTest's discovery) needs no application, so it works without any display.
#include <QApplication>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

inline int RunQtTests(int argc, char** argv)
{
    // Whatever a test writes "beside the program" (the settings file, its folders) goes to a
    // private folder of this run, never beside the test executable.
    QTemporaryDir programFolder;
    if (!qEnvironmentVariableIsSet("RDTQ_PROGRAM_DIR"))
        qputenv("RDTQ_PROGRAM_DIR", programFolder.path().toUtf8());
    bool listingOnly = false;
    for (int i = 1; i < argc; ++i)
        listingOnly = listingOnly || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    std::unique_ptr<QApplication> app;
    if (!listingOnly)
        app = std::make_unique<QApplication>(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
