/*
 * Copies the model's drawn outlines, whose entries count from 1, into vectors that a test can
 * compare as a whole.
 */
#pragma once

#include <ostream>
#include <vector>

#include "model/design_model.h"

// A point of a drawn outline list with its pen-up flag (-1: the segment ending here is not drawn).
struct ListPoint
{
    float x;
    float y;
    float penUp = 0.0f;
    // Compares coordinates and pen flag exactly, without a tolerance.
    bool operator==(const ListPoint&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ListPoint& p)
{
    // GoogleTest prints a point through this operator when a comparison fails.
    return out << "(" << p.x << ", " << p.y << (p.penUp == -1.0f ? ", up)" : ")");
}

inline std::vector<ListPoint> FacingPoints(const DesignModel& m)
{
    std::vector<ListPoint> points;
    for (int k = 1; k <= m.VSDrawnOutlineCount; ++k)
        points.push_back({m.VSDrawnOutlineX[k], m.VSDrawnOutlineY[k], m.VSDrawnOutlinePenUp[k]});
    return points;
}

inline std::vector<ListPoint> LoadBearingPoints(const DesignModel& m)
{
    std::vector<ListPoint> points;
    for (int k = 1; k <= m.TSDrawnOutlineCount; ++k)
        points.push_back({m.TSDrawnOutlineX[k], m.TSDrawnOutlineY[k], m.TSDrawnOutlinePenUp[k]});
    return points;
}

// Third value of a ListPoint, as in {0, 200, kUp}.
constexpr float kUp = -1.0f;
