#pragma once

#include <string>

// One value of the program's version information: "FileVersion" is the dotted version shown to the
// user, "Comments" the build number as decimal digits, which the update check compares with the
// server's. Any other key gives an empty text.
std::string ReadVersionValue(const std::string& key);

// Lets a test run as another build of the program; empty texts give the program's own values again.
void SetVersionValuesForTesting(const std::string& fileVersion, const std::string& comments);
