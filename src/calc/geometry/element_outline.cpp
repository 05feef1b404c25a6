/*
 * Derives the corner points of the facing layer (`vs`) and the load-bearing layer (`ts`) from the
 * inputs in the model and writes them back with the values that follow from them. Each stage reads
 * the one before: the facing corners come first because the load-bearing top corners are measured
 * down from them, then slopes, then angles from the slopes. The point lists come last, copied from
 * the finished corner arrays. Both arrays hold five (x, y) pairs in one fixed order, which the
 * corner accessors and the list builder share.
 */
#include "calc/geometry/element_outline.h"

#include <cmath>
#include <cstdint>

#include "calc/form_access.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"

namespace {

// Corner order of both layers' coordinate lists: (x, y) pairs.
enum Corner
{
    // The values are positions in the array, not mere labels: `BuildPointList` walks them 0 to 4,
    // up the left side, over the top and down the right, which is clockwise with y upwards.
    kBottomLeft = 0,
    kTopLeft = 1,
    kGable = 2,
    kTopRight = 3,
    kBottomRight = 4,
};

float& CornerX(float* coords, Corner corner)
{
    return coords[2 * corner];
}

float& CornerY(float* coords, Corner corner)
{
    return coords[2 * corner + 1];
}

// A slope over a run of zero length has no value: the slope keeps what it held, the same rule the
// outline has always applied to a gable on the right edge. Nothing infinite reaches the model.
void SetSlope(float& slope, double rise, double run)
{
    if (run == 0.0)
        return;
    const double value = rise / run;
    if (std::isfinite(value))
        slope = static_cast<float>(value);
}

// Point list of a layer: the five corners from the bottom-left one round to the bottom-right one;
// a corner that repeats its predecessor in the sequence (stored or not) is left out.
template <typename Count, typename ListX, typename ListY>
void BuildPointList(const float* coords, Count& count, ListX& listX, ListY& listY)
{
    // The lists count from 1, so slot 0 is not written and `count` is also the index of the last
    // point.
    count = 1;
    listX[1] = coords[0];
    listY[1] = coords[1];
    for (int corner = 1; corner < 5; ++corner)
    {
        const float x = coords[2 * corner];
        const float y = coords[2 * corner + 1];
        // The comparison is exact. With `Holi` 0 the top-left corner equals the bottom-left one
        // and is skipped, which leaves at most four points. The last corner is not compared with
        // the first.
        if (x != coords[2 * corner - 2] || y != coords[2 * corner - 1])
        {
            ++count;
            listX[count] = x;
            listY[count] = y;
        }
    }
}

}  // namespace

void ComputeElementOutline(DesignModel& m)
{
    // Facing layer.
    float* vs = m.DerivedOutlineCoords;
    const bool gableInVS = m.GableInVS != 0.0f;
    CornerX(vs, kBottomLeft) = 0.0f;
    CornerY(vs, kBottomLeft) = 0.0f;
    CornerX(vs, kTopLeft) = 0.0f;
    CornerY(vs, kTopLeft) = m.Holi;
    CornerX(vs, kTopRight) = m.Lges;
    CornerY(vs, kTopRight) = m.Holi + m.Ubor;
    CornerX(vs, kBottomRight) = m.Lges;
    // A positive `Ubur` puts the right end of the bottom edge below y = 0, while the left end
    // stays at 0.
    CornerY(vs, kBottomRight) = -m.Ubur;
    // Without a gable the middle corner sits halfway along the straight top edge, so it does not
    // change the shape but still counts as a point. With top corners at 300 and 320 it lies at
    // 310.
    CornerX(vs, kGable) = gableInVS ? m.Fiabv : m.Lges / 2.0f;
    CornerY(vs, kGable) =
        gableInVS ? CornerY(vs, kTopLeft) + m.Ubom
                  : static_cast<float>(CornerY(vs, kTopLeft) +
                                       (static_cast<double>(CornerY(vs, kTopRight)) - CornerY(vs, kTopLeft)) / 2.0);

    // The height is taken at the right edge, so a higher gable does not enter it. `Holi` 300,
    // `Ubor` 20 and `Ubur` 10 give 320 - (-10) = 330.
    m.Hoeh = CornerY(vs, kTopRight) - CornerY(vs, kBottomRight);
    Forms().SetText("Form1", "Edit2", FormatFixed(m.Hoeh, m.NumberPrecision + 1, m.NumberDigits));

    m.MaxTopY = CornerY(vs, kTopLeft);
    if (CornerY(vs, kGable) > m.MaxTopY)
        m.MaxTopY = CornerY(vs, kGable);
    if (CornerY(vs, kTopRight) > m.MaxTopY)
        m.MaxTopY = CornerY(vs, kTopRight);

    // Only the bounding box follows the polygon here; corners, height, slopes and point lists
    // still come from the standard inputs. The order is lowest x, lowest y, highest x, highest y.
    if (m.PolygonOutlineMode == 1)
    {
        for (int i = 0; i < 4; ++i)
            m.ElementBoundingBox[i] = m.PolygonBoundingBox[i];
    }
    else
    {
        m.ElementBoundingBox[0] = 0.0f;
        // With a negative `Ubur` the bottom-right corner lies above 0, and the bottom-left one at
        // 0 is then the lowest.
        m.ElementBoundingBox[1] = m.Ubur > 0.0f ? -m.Ubur : 0.0f;
        m.ElementBoundingBox[2] = m.Lges;
        m.ElementBoundingBox[3] = m.MaxTopY;
    }

    // Load-bearing layer: its bottom edge is always horizontal at y = 0.
    float* ts = m.TSCornerCoords;
    const bool gableInTS = m.GableInTS != 0.0f;
    m.LengthBetweenOverhangs = static_cast<float>(static_cast<double>(m.Lges) - m.Ubli - m.Ubre);
    CornerX(ts, kBottomLeft) = m.Ubli;
    CornerY(ts, kBottomLeft) = 0.0f;
    CornerX(ts, kTopLeft) = m.Ubli;
    CornerY(ts, kTopLeft) = CornerY(vs, kTopLeft) - m.UbolTS;
    CornerX(ts, kTopRight) = m.Lges - m.Ubre;
    CornerY(ts, kTopRight) = CornerY(vs, kTopRight) - m.UborTS;
    CornerX(ts, kBottomRight) = m.Lges - m.Ubre;
    CornerY(ts, kBottomRight) = 0.0f;
    // `Fiab` counts from this layer's own left edge, whereas `Fiabv` counts from the panel's.
    // Without a gable, `Lges` 600, `Ubli` 20 and `Ubre` 30 leave 550 between the overhangs and put
    // the middle at 20 + 275 = 295.
    CornerX(ts, kGable) = gableInTS ? m.Ubli + m.Fiab
                                    : static_cast<float>(m.Ubli + static_cast<double>(m.LengthBetweenOverhangs) / 2.0);
    CornerY(ts, kGable) =
        gableInTS ? CornerY(ts, kTopLeft) + m.Firs
                  : static_cast<float>(CornerY(ts, kTopLeft) +
                                       (static_cast<double>(CornerY(ts, kTopRight)) - CornerY(ts, kTopLeft)) / 2.0);

    // Slopes; the gable tests here compare with 1.0 on purpose.
    const double tsTopLeftX = CornerX(ts, kTopLeft);
    const double tsTopLeftY = CornerY(ts, kTopLeft);
    const double tsGableX = CornerX(ts, kGable);
    const double tsGableY = CornerY(ts, kGable);
    const double tsTopRightX = CornerX(ts, kTopRight);
    const double tsTopRightY = CornerY(ts, kTopRight);
    // A flag that is neither 0 nor 1 places the gable corner above but takes the slopes of the
    // straight edge.
    if (m.GableInTS == 1.0f)
    {
        SetSlope(m.OutlineSlopes[4], tsGableY - tsTopLeftY, tsGableX - tsTopLeftX);
        if (tsTopRightX != tsGableX)
            SetSlope(m.OutlineSlopes[6], tsGableY - tsTopRightY, tsTopRightX - tsGableX);
    }
    else
    {
        SetSlope(m.OutlineSlopes[4], tsTopRightY - tsTopLeftY, tsTopRightX - tsTopLeftX);
        SetSlope(m.OutlineSlopes[6], tsTopLeftY - tsTopRightY, tsTopRightX - tsTopLeftX);
    }
    m.OutlineSlopes[5] = 0.0f;
    m.OutlineSlopes[7] = 0.0f;

    const double vsTopLeftY = CornerY(vs, kTopLeft);
    const double vsGableY = CornerY(vs, kGable);
    const double vsTopRightY = CornerY(vs, kTopRight);
    if (m.GableInVS == 1.0f)
    {
        SetSlope(m.OutlineSlopes[0], m.Ubom, m.Fiabv);
        if (m.Lges != m.Fiabv)
            SetSlope(m.OutlineSlopes[2], vsGableY - vsTopRightY, static_cast<double>(m.Lges) - m.Fiabv);
    }
    else
    {
        // The left slope is positive when the edge rises to the right, the right slope when it
        // falls to the right. Without a gable they are opposites: a rise of 20 over 600 gives
        // about 0.033 and -0.033.
        SetSlope(m.OutlineSlopes[0], vsTopRightY - vsTopLeftY, m.Lges);
        SetSlope(m.OutlineSlopes[2], vsTopLeftY - vsTopRightY, m.Lges);
    }
    SetSlope(m.OutlineSlopes[1], -static_cast<double>(m.Ubur), m.Lges);
    SetSlope(m.OutlineSlopes[3], m.Ubur, m.Lges);

    // The angles are in radians and carry no sign. They must follow the slopes, and where
    // `SetSlope` kept an old value the angle is that of the old slope.
    m.TopLeftEdgeAngle = std::atan(static_cast<double>(std::fabs(m.OutlineSlopes[0])));
    m.TopRightEdgeAngle = std::atan(static_cast<double>(std::fabs(m.OutlineSlopes[2])));
    m.BottomEdgeAngle = std::atan(static_cast<double>(std::fabs(m.OutlineSlopes[1])));

    BuildPointList(ts, m.TSOutlineCount, m.TSOutlineX, m.TSOutlineY);
    BuildPointList(vs, m.VSOutlineCount, m.VSOutlineX, m.VSOutlineY);
}
