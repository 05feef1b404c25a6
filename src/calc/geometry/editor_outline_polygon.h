#pragma once

#include <array>
#include <cstdint>

// The outline the user draws in the panel editor's polygon editor, in element coordinates (cm).
// The editor owns it; the geometry reads it while the element's outline mode is the polygon one.
// Points 0 .. PointCount - 1; the last point joins the first.
struct EditorOutlinePolygon
{
    static constexpr int32_t kMaxPoints = 101;

    int32_t PointCount = 0;
    std::array<float, kMaxPoints> X{};
    std::array<float, kMaxPoints> Y{};
};
