#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A folder of its own for the running test: CTest starts every test as its own process and runs
// them side by side, so a fixed folder name would let one test's clean-up delete what another is
// still writing. The name carries the process id and the test's name; ends with a separator.
inline std::string ScratchFolder(const std::string& prefix)
{
    std::string name = prefix + "-" + std::to_string(::getpid());
    if (const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    return (std::filesystem::temp_directory_path() / name / "").string();
}
