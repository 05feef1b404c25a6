#pragma once

// The program's version values, compiled in (they stand for the version resource).
namespace build_info {
constexpr const char* ProductName = "Korvesta-RDTQ";
}
