#pragma once

#include <cstdlib>

// The first seed of a test over generated panels: RDTQ_FIRST_SEED, where set, runs the same number
// of panels from another seed by hand; else the test's own range, which CTest runs.
inline unsigned FirstSeed(unsigned usual)
{
    const char* first = std::getenv("RDTQ_FIRST_SEED");
    return first ? unsigned(std::strtoul(first, nullptr, 10)) : usual;
}
