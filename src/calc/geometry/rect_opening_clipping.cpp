#include "calc/geometry/rect_opening_clipping.h"

#include <algorithm>
#include <initializer_list>

#include "model/design_model_reset.h"

namespace {

// One drawing record of the current opening with its marks.
struct Record
{
    float (&X)[7];
    float (&Y)[7];
    float (&Mark)[7];
    bool facing;  // the facing record moves its point 5 with a falling cut

    void LeaveOut(std::initializer_list<int> marks)
    {
        for (int k : marks) {
            Mark[k] = kDimensionLeftOut;
        }
    }
};

Record FacingRecord(DesignModel& m, int n)
{
    return {RectOpeningFacingX(m)[n], RectOpeningFacingY(m)[n], RectOpeningFacingDimMark(m)[n], true};
}

Record LoadBearingRecord(DesignModel& m, int n)
{
    return {RectOpeningLoadBearingX(m)[n], RectOpeningLoadBearingY(m)[n], RectOpeningLoadBearingDimMark(m)[n], false};
}

// A straight edge of a layer: y(x) = y0 + (x - x0) * slope.
struct EdgeLine
{
    float x0;
    float y0;
    float slope;
    float At(float x) const { return y0 + (x - x0) * slope; }
};

// The entered rectangle of the current opening.
struct Rectangle
{
    float left;
    float right;
    float bottom;
    float top;
};

Rectangle EnteredRectangle(const DesignModel& m, int n)
{
    return {m.AX[n], m.AX[n] + m.AL[n], m.AY[n], m.AY[n] + m.AH[n]};
}

// The top edge of a layer as the top clips see it.
struct TopEdge
{
    float topLeftY;
    float topRightY;
    float leftSlope;  // rise per cm left of the gable
    float rightFall;  // fall per cm right of the gable
    bool gable;
    float gableX;       // where the two top lines meet, for the side tests
    float gablePointX;  // the gable point itself
    float gablePointY;
    float xFrom;  // x from which the left line is measured
    int32_t& topLeftCount;
    int32_t& topRightCount;
    bool loadBearing;
};

float Divisor(float slope)
{
    return slope == 0.0f ? 1.0f : slope;
}

// The edge rises to the right and comes down into the opening: keeps the part below it.
void CutUnderRisingTop(Record& r, const Rectangle& rect, const EdgeLine& line, float slope, int side, bool gable,
                       int32_t& topLeftCount, int32_t& topRightCount)
{
    const float w = Divisor(slope);
    const float yL = line.At(r.X[0]);
    const float yR = line.At(r.X[4]);
    if (rect.bottom <= yL && yL < rect.top) {
        r.Y[1] = yL;
        float dx = (rect.top - yL) / w;
        if (r.X[4] - r.X[0] < dx) {
            dx = r.X[4] - r.X[0];
            r.Y[3] = yL + dx * slope;
            r.LeaveOut({3});
        }
        r.Y[2] = r.Y[3];
        r.X[2] = r.X[1] + dx;
        r.LeaveOut({2, 6});
    } else if (rect.bottom > yL) {
        const float dx = (rect.bottom - yL) / w;
        r.X[0] = r.X[0] + dx;
        r.X[5] = r.X[0];
        r.X[1] = r.X[0];
        r.Y[1] = r.Y[0];
        r.LeaveOut({1, 2, 6});
        if (rect.top > yR) {
            r.Y[2] = r.Y[0];
            r.Y[3] = yR;
            r.X[2] = r.X[0];
            r.LeaveOut({3});
        } else {
            // where the edge reaches the opening's top, measured back from the record's right side
            r.X[2] = r.X[4] - (yR - rect.top) / w;
            r.Y[2] = rect.top;
            r.Y[3] = rect.top;
        }
    }
    if (side == 0) {
        ++topLeftCount;
    } else {
        ++topRightCount;
    }
    if (!gable) {
        ++topRightCount;
    }
}

// The edge falls to the right and comes down into the opening: keeps the part below it.
void CutUnderFallingTop(Record& r, const Rectangle& rect, const EdgeLine& line, float fall, bool gable,
                        int32_t& topLeftCount, int32_t& topRightCount)
{
    const float w = Divisor(fall);
    const float yR = line.At(r.X[4]);
    const float yL = line.At(r.X[0]);
    if (rect.bottom <= yR && yR < rect.top) {
        r.Y[3] = yR;
        float dx = (rect.top - yR) / w;
        if (r.X[4] - r.X[0] < dx) {
            dx = r.X[4] - r.X[0];
            r.Y[1] = yR + dx * fall;
        }
        r.Y[2] = r.Y[1];
        r.X[2] = r.X[3] - dx;
        r.LeaveOut({3, 6});
        r.Mark[2] = 0.0f;
    } else if (rect.bottom > yR) {
        const float dx = (rect.bottom - yR) / w;
        r.X[4] = r.X[4] - dx;
        r.X[3] = r.X[4];
        if (r.facing) {
            r.X[5] = r.X[4];
        }
        r.Y[3] = r.Y[4];
        r.LeaveOut({3, 4, 5});
        if (rect.top > yL) {
            r.Y[2] = yL;
            r.Y[1] = yL;
            r.LeaveOut({2});
        } else {
            r.X[2] = r.X[1] + (yL - rect.top) / w;
            r.Y[2] = rect.top;
            r.Y[1] = rect.top;
        }
    }
    ++topRightCount;
    if (!gable) {
        ++topLeftCount;
    }
}

// The gable point lies over the opening and the roof lines come down into it from both sides.
// Keeps the part of the rectangle under both lines: the pentagon through the gable point when that
// lies within the opening's height, else the rectangle with both top corners cut off, whose flat top
// runs from point 2 to point 3 and whose right side moves to points 4 and 5. Where a line passes
// below a bottom corner the side there shrinks to the point where it meets the bottom.
void CutUnderGable(Record& r, const Rectangle& rect, const TopEdge& e, const EdgeLine& leftLine,
                   const EdgeLine& rightLine)
{
    const float yLeft = leftLine.At(r.X[0]);
    const float yRight = rightLine.At(r.X[4]);
    // x where the left line, rising, and the right line, falling, reach the height y
    auto leftLineAt = [&](float y) { return e.xFrom + (y - e.topLeftY) / e.leftSlope; };
    auto rightLineAt = [&](float y) { return e.gableX + (e.gablePointY - y) / e.rightFall; };

    // the caller counts this cut at both top edges
    int32_t countedByCaller = 0;
    if (e.gablePointY > rect.top && rect.top <= yRight) {
        // only the left line reaches into the opening
        CutUnderRisingTop(r, rect, leftLine, e.leftSlope, 0, true, countedByCaller, countedByCaller);
        return;
    }
    if (e.gablePointY > rect.top && rect.top <= yLeft) {
        CutUnderFallingTop(r, rect, rightLine, e.rightFall, true, countedByCaller, countedByCaller);
        return;
    }

    // the left side: up to the left line, or only the point where the line meets the bottom
    float leftX = r.X[0];
    float leftTopY = yLeft;
    if (yLeft < rect.bottom) {
        leftX = leftLineAt(rect.bottom);
        leftTopY = rect.bottom;
        r.LeaveOut({1});
    }
    float rightX = r.X[4];
    float rightTopY = yRight;
    if (yRight < rect.bottom) {
        rightX = rightLineAt(rect.bottom);
        rightTopY = rect.bottom;
    }
    r.X[0] = r.X[1] = leftX;
    r.Y[0] = rect.bottom;
    r.Y[1] = leftTopY;
    r.X[5] = leftX;
    r.Y[5] = rect.bottom;
    if (e.gablePointY <= rect.top) {
        r.X[2] = e.gablePointX;
        r.Y[2] = e.gablePointY;
        r.X[3] = r.X[4] = rightX;
        r.Y[3] = rightTopY;
        r.Y[4] = rect.bottom;
        if (yRight < rect.bottom) {
            r.LeaveOut({4});
        }
        return;
    }
    r.X[2] = leftLineAt(rect.top);
    r.Y[2] = rect.top;
    r.X[3] = rightLineAt(rect.top);
    r.Y[3] = rect.top;
    r.X[4] = r.X[5] = rightX;
    r.Y[4] = rightTopY;
    r.Y[5] = rect.bottom;
    // the right side now runs from point 4 to point 5, where no dimension or strip expects it
    r.LeaveOut({4, 5});
}

void ClipAtTopEdge(Record& r, const Rectangle& rect, const TopEdge& e)
{
    const EdgeLine leftLine{e.xFrom, e.topLeftY, e.leftSlope};
    if (!e.gable) {
        if (e.topLeftY == e.topRightY) {
            if (e.topLeftY <= rect.top) {
                r.Y[1] = r.Y[2] = r.Y[3] = e.topLeftY;
                r.LeaveOut({2, 3, 6});
                ++e.topLeftCount;
                ++e.topRightCount;
            }
        } else if (e.topLeftY < e.topRightY) {
            if (rect.top > leftLine.At(r.X[0])) {
                CutUnderRisingTop(r, rect, leftLine, e.leftSlope, 0, false, e.topLeftCount, e.topRightCount);
            }
        } else if (rect.top > leftLine.At(r.X[4])) {
            CutUnderFallingTop(r, rect, leftLine, e.rightFall, false, e.topLeftCount, e.topRightCount);
        }
        return;
    }

    const EdgeLine rightLine{e.gableX, e.gablePointY, -e.rightFall};
    if (r.X[4] <= e.gableX) {
        if (rect.top > leftLine.At(r.X[0])) {
            CutUnderRisingTop(r, rect, leftLine, e.leftSlope, 0, true, e.topLeftCount, e.topRightCount);
        }
    } else if (r.X[0] >= e.gableX) {
        if (e.gablePointY < e.topRightY) {
            if (rect.top > rightLine.At(r.X[0])) {
                CutUnderRisingTop(r, rect, rightLine, -e.rightFall, 1, true, e.topLeftCount, e.topRightCount);
            }
        } else if (e.gablePointY > e.topRightY) {
            if (rect.top > rightLine.At(r.X[4])) {
                CutUnderFallingTop(r, rect, rightLine, e.rightFall, true, e.topLeftCount, e.topRightCount);
            }
        } else if (e.gablePointY <= rect.top) {
            r.Y[1] = r.Y[2] = r.Y[3] = e.gablePointY;
            r.LeaveOut({2, 3, 6});
            ++e.topRightCount;
            if (e.loadBearing) {
                ++e.topLeftCount;
            }
        }
    } else {
        // the gable point lies over the opening
        const float yLeft = leftLine.At(r.X[0]);
        const float yRight = rightLine.At(r.X[4]);
        if (rect.top > yLeft || rect.top > yRight) {
            if (e.leftSlope > 0.0f && e.rightFall > 0.0f) {
                CutUnderGable(r, rect, e, leftLine, rightLine);
            } else {
                r.Y[1] = yLeft;
                r.X[2] = e.gablePointX;
                r.Y[2] = e.gablePointY;
                r.Y[3] = yRight;
            }
            r.LeaveOut({2, 3, 6});
            ++e.topLeftCount;
            ++e.topRightCount;
        }
    }
}

void ClipAtLeftEdge(Record& r, const Rectangle& rect, float edge, int32_t& counter)
{
    if (rect.left <= edge) {
        r.X[0] = r.X[1] = r.X[2] = r.X[5] = edge;
        r.LeaveOut({1, 2, 6});
        ++counter;
    }
}

void ClipAtRightEdge(Record& r, const Rectangle& rect, float edge, int32_t& counter)
{
    if (rect.right >= edge) {
        r.X[3] = r.X[4] = edge;
        r.LeaveOut({2, 4, 6});
        ++counter;
    }
}

// The bottom line falls to the right and cuts into the opening from below.
void CutAboveFallingBottom(DesignModel& m, Record& r, const Rectangle& rect)
{
    const float s = m.OutlineSlopes[1];
    const EdgeLine bottomLine{0.0f, 0.0f, s};
    const float yL = bottomLine.At(r.X[0]);
    const float yR = bottomLine.At(r.X[4]);
    const float run = s < 0.0f ? -s : s;
    const float xa = rect.bottom / s;  // where the line is at the opening's bottom
    const float xt = rect.top / s;     // and at its top
    if (yL <= rect.top) {
        r.Y[0] = yL;
        const float dx = (yL - rect.bottom) / run;
        r.X[5] = dx > r.X[3] - r.X[1] ? r.X[4] : r.X[0] + dx;
        r.Y[5] = r.Y[4];
        r.LeaveOut({2, 6});
        ++m.RectCutCountFacingBottom;
    }
    if (yL > rect.top) {
        r.X[0] = xt;
        r.X[1] = r.X[2] = r.X[0];
        r.Y[0] = r.Y[1];
        r.X[5] = xa;
        r.LeaveOut({1, 2, 6});
        ++m.RectCutCountFacingBottom;
    }
    if (rect.bottom < yR) {
        r.Y[4] = r.Y[5] = yR;
        r.X[5] = r.X[4];
        if (rect.top > yL) {
            r.Y[0] = yL;
            r.LeaveOut({2, 5, 6});
        } else {
            r.LeaveOut({1, 2, 5, 6});
        }
        ++m.RectCutCountFacingBottom;
    }
}

// The bottom line rises to the right and cuts into the opening from below.
void CutAboveRisingBottom(DesignModel& m, Record& r, const Rectangle& rect)
{
    const float s = m.OutlineSlopes[1];
    const EdgeLine bottomLine{0.0f, 0.0f, s};
    const float yL = bottomLine.At(r.X[0]);
    const float yR = bottomLine.At(r.X[4]);
    const float run = s < 0.0f ? -s : s;
    const float xa = rect.bottom / s;
    const float xt = rect.top / s;
    if (rect.bottom >= yL && rect.top >= yR) {
        r.Y[4] = yR;
        r.Y[5] = r.Y[0];
        const float b = rect.bottom < 0.0f ? 0.0f : rect.bottom;
        const float dx = (yR - b) / run;
        r.X[5] = dx > r.X[3] - r.X[1] ? r.X[0] : r.X[4] - dx;
        r.LeaveOut({2, 5});
        ++m.RectCutCountFacingBottom;
    } else if (rect.bottom >= yL) {
        r.X[2] = r.X[3] = xt;
        r.Y[2] = r.Y[3] = rect.top;
        r.X[4] = r.X[5] = xa;
        r.Y[4] = r.Y[5] = rect.bottom;
        r.LeaveOut({3, 4, 5});
        ++m.RectCutCountFacingBottom;
    } else {
        r.Y[0] = r.Y[5] = yL;
        if (rect.top > yR) {
            r.Y[4] = yR;
            r.LeaveOut({2, 5, 6});
        } else {
            r.X[2] = r.X[3] = r.X[4] = xt;
            r.Y[4] = rect.top;
            r.LeaveOut({3, 4, 5, 6});
        }
        ++m.RectCutCountFacingBottom;
    }
}

bool LiesInLoadBearingLayer(const DesignModel& m, const Rectangle& rect)
{
    const float layerRight = m.Ubli + m.LengthBetweenOverhangs;
    if (rect.right <= m.Ubli || layerRight <= rect.left || rect.top <= 0.0f) {
        return false;
    }
    // as in the facing layer, only the part within the layer's length counts
    const float x0 = std::max(rect.left, m.Ubli);
    const float x4 = std::min(rect.right, layerRight);
    const float* s = m.OutlineSlopes;
    if (m.GableInTS == 0.0f) {
        if (m.Holi == m.Hoeh) {
            return !(m.Holi <= rect.bottom);
        }
        const float e = m.Holi > m.Hoeh ? x0 - m.Ubli : x4 - m.Ubli;
        return !(m.Holi + e * s[4] <= rect.bottom);
    }
    if (m.GableInTS == 1.0f) {
        const float gableX = m.Ubli + m.Fiab;
        if (gableX >= x4) {
            return !(m.Holi + (x4 - m.Ubli) * s[4] <= rect.bottom);
        }
        if (x0 < gableX && gableX < x4) {
            return !(m.Holi + m.Firs <= rect.bottom);
        }
        if (gableX < x0) {
            return !(m.Hoeh + (m.Ubli + m.LengthBetweenOverhangs - x0) * s[6] <= rect.bottom);
        }
    }
    return true;
}

bool LiesInFacingLayer(const DesignModel& m, const Rectangle& rect)
{
    if (rect.right <= 0.0f || rect.left >= m.Lges) {
        return false;
    }
    // The edges are judged over the part of the opening within the layer's length: beyond its
    // sides the top and bottom lines run on, and a part there must not count as inside.
    const float x0 = std::max(rect.left, 0.0f);
    const float x4 = std::min(rect.right, m.Lges);
    const float* s = m.OutlineSlopes;
    // wholly under the bottom line
    const float eBottom = m.Ubur < 0.0f ? x0 : x4;
    if (rect.top <= eBottom * s[1]) {
        return false;
    }
    const float topLeftY = m.DerivedOutlineCoords[3];
    const float topRightY = m.DerivedOutlineCoords[7];
    if (m.GableInVS == 0.0f) {
        if (topLeftY == topRightY) {
            return !(topLeftY <= rect.bottom);
        }
        const float e = topLeftY > topRightY ? x0 : x4;
        return !(topLeftY + e * s[0] <= rect.bottom);
    }
    if (m.GableInVS == 1.0f) {
        if (x4 <= m.Fiabv) {
            return !(topLeftY + x4 * s[0] <= rect.bottom);
        }
        if (x0 < m.Fiabv && m.Fiabv < x4) {
            return !(m.DerivedOutlineCoords[5] <= rect.bottom);
        }
        if (m.Fiabv < x0) {
            return !(topRightY + (m.Lges - x0) * s[2] <= rect.bottom);
        }
    }
    return true;
}

void SetUncutRecord(Record r, const Rectangle& rect, bool inLayer)
{
    const float xs[6] = {rect.left, rect.left, rect.left, rect.right, rect.right, rect.left};
    const float ys[6] = {rect.bottom, rect.top, rect.top, rect.top, rect.bottom, rect.bottom};
    for (int k = 0; k < 6; ++k) {
        r.X[k] = inLayer ? xs[k] : rect.left;
        r.Y[k] = inLayer ? ys[k] : rect.bottom;
    }
}

void ClearMarks(float (&marks)[7])
{
    for (int k = 1; k <= 6; ++k) {
        marks[k] = 0.0f;
    }
}

}  // namespace

void CheckRectOpeningInLoadBearingLayer(DesignModel& m, int n)
{
    const Rectangle rect = EnteredRectangle(m, n);
    m.RectOpeningInLoadBearing[n] = LiesInLoadBearingLayer(m, rect) ? 1 : 0;
    m.RectOpeningInFacing[n] = LiesInFacingLayer(m, rect) ? 1 : 0;
    SetUncutRecord(LoadBearingRecord(m, n), rect, m.RectOpeningInLoadBearing[n] == 1);
    SetUncutRecord(FacingRecord(m, n), rect, m.RectOpeningInFacing[n] == 1);
}

void ClipRectOpeningAtFacingLeftEdge(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    if (m.RectOpeningInFacing[n] != 1) {
        return;
    }
    Record r = FacingRecord(m, n);
    ClipAtLeftEdge(r, EnteredRectangle(m, n), 0.0f, m.RectCutCountFacingLeft);
}

void ClipRectOpeningAtFacingRightEdge(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    if (m.RectOpeningInFacing[n] != 1) {
        return;
    }
    Record r = FacingRecord(m, n);
    ClipAtRightEdge(r, EnteredRectangle(m, n), m.Lges, m.RectCutCountFacingRight);
}

void ClipRectOpeningAtFacingTopEdge(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    Record r = FacingRecord(m, n);
    const TopEdge edge{m.DerivedOutlineCoords[3],
                       m.DerivedOutlineCoords[7],
                       m.OutlineSlopes[0],
                       m.OutlineSlopes[2],
                       m.GableInVS == 1.0f,
                       m.Fiabv,
                       m.Fiabv,
                       m.DerivedOutlineCoords[5],
                       0.0f,
                       m.RectCutCountFacingTopLeft,
                       m.RectCutCountFacingTopRight,
                       false};
    ClipAtTopEdge(r, EnteredRectangle(m, n), edge);
}

void ClipRectOpeningAtBottomEdge(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    Record r = FacingRecord(m, n);
    const Rectangle rect = EnteredRectangle(m, n);
    const float s = m.OutlineSlopes[1];
    if (m.Ubur == 0.0f) {
        if (rect.bottom <= 0.0f) {
            r.Y[0] = r.Y[4] = r.Y[5] = 0.0f;
            r.LeaveOut({2, 5, 6});
            ++m.RectCutCountFacingBottom;
        }
    } else if (m.Ubur > 0.0f) {
        if (rect.bottom < r.X[0] * s) {
            CutAboveFallingBottom(m, r, rect);
        }
    } else if (rect.bottom < r.X[4] * s) {
        CutAboveRisingBottom(m, r, rect);
    }
}

void ClipRectOpeningAtLoadBearingLeftEdge(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    if (m.RectOpeningInLoadBearing[n] != 1) {
        return;
    }
    Record r = LoadBearingRecord(m, n);
    ClipAtLeftEdge(r, EnteredRectangle(m, n), m.TSCornerCoords[0], m.RectCutCountLoadBearingLeft);
}

void ClipRectOpeningAtLoadBearingRightEdge(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    if (m.RectOpeningInLoadBearing[n] != 1) {
        return;
    }
    Record r = LoadBearingRecord(m, n);
    ClipAtRightEdge(r, EnteredRectangle(m, n), m.TSCornerCoords[8], m.RectCutCountLoadBearingRight);
}

void ClipRectOpeningAtLoadBearingTopEdge(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    Record r = LoadBearingRecord(m, n);
    const TopEdge edge{m.TSCornerCoords[3],
                       m.TSCornerCoords[7],
                       m.OutlineSlopes[4],
                       m.OutlineSlopes[6],
                       m.GableInTS == 1.0f,
                       m.Ubli + m.Fiab,
                       m.TSCornerCoords[4],
                       m.TSCornerCoords[5],
                       m.Ubli,
                       m.RectCutCountLoadBearingTopLeft,
                       m.RectCutCountLoadBearingTopRight,
                       true};
    ClipAtTopEdge(r, EnteredRectangle(m, n), edge);
}

void ClipRectOpeningsToFacingLayer(DesignModel& m)
{
    ResetRectCutCounters(m);
    const int count = m.RectOpeningCount < kMaxItems ? m.RectOpeningCount : kMaxItems;
    for (int n = 1; n <= count; ++n) {
        ClearMarks(RectOpeningFacingDimMark(m)[n]);
        ClearMarks(RectOpeningLoadBearingDimMark(m)[n]);
        m.RectOpeningInFacing[n] = 1;
        m.RectOpeningInLoadBearing[n] = 1;
        CheckRectOpeningInLoadBearingLayer(m, n);
        if (m.RectOpeningInFacing[n] == 1) {
            m.ItemLoopIndex = n;
            ClipRectOpeningAtFacingLeftEdge(m);
            ClipRectOpeningAtFacingRightEdge(m);
            ClipRectOpeningAtFacingTopEdge(m);
            ClipRectOpeningAtBottomEdge(m);
        }
    }
}

void ClipRectOpeningsToLoadBearingLayer(DesignModel& m)
{
    const int count = m.RectOpeningCount < kMaxItems ? m.RectOpeningCount : kMaxItems;
    const float bottomY = m.TSCornerCoords[1];
    for (int n = 1; n <= count; ++n) {
        ClearMarks(RectOpeningLoadBearingDimMark(m)[n]);
        m.ItemLoopIndex = n;
        ClipRectOpeningAtLoadBearingLeftEdge(m);
        ClipRectOpeningAtLoadBearingRightEdge(m);
        ClipRectOpeningAtLoadBearingTopEdge(m);
        if (m.AY[n] <= bottomY) {
            Record r = LoadBearingRecord(m, n);
            r.Y[0] = r.Y[4] = r.Y[5] = bottomY;
            r.LeaveOut({5, 6});
            ++m.RectCutCountLoadBearingBottom;
        }
    }
}
