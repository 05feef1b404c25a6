/*
 * Answers version queries from build-time macros unless a test has stored a non-empty replacement.
 */
#include "shell/version_info.h"

#include <cstdio>

namespace {
struct VersionValues
{
    std::string fileVersion;
    std::string comments;
};

VersionValues& TestValues()
{
    static VersionValues values;
    return values;
}

std::string BuildNumberDigits()
{
    char digits[16];
    // Pads to at least four digits: 57 gives "0057", while 12345 keeps all five.
    std::snprintf(digits, sizeof digits, "%04d", int(RDTQ_BUILD_NUMBER));
    return digits;
}
}  // namespace

std::string ReadVersionValue(const std::string& key)
{
    const VersionValues& test = TestValues();
    // Each value falls back on its own, so a test can replace one and leave the other empty.
    if (key == "FileVersion")
        return test.fileVersion.empty() ? std::string(RDTQ_VERSION_TEXT) : test.fileVersion;
    if (key == "Comments")
        return test.comments.empty() ? BuildNumberDigits() : test.comments;
    return {};
}

void SetVersionValuesForTesting(const std::string& fileVersion, const std::string& comments)
{
    TestValues() = {fileVersion, comments};
}
