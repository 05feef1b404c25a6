#include "report/report_drawing_frame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/fe/plate_fe.h"
#include "calc/geometry/round_openings.h"

int ClampCount(int32_t count, int limit)
{
    return std::clamp(static_cast<int>(count), 0, limit);
}

namespace {

// Sorts the collected values ascending (equal values keep their order) into sorted[1..] and keeps
// the distinct ones in chain[1..]; returns the chain's length. No value gives a chain of one 0.
int SortAndReduce(const std::vector<float>& values, OpeningEdgeList& sorted, OpeningEdgeList& chain)
{
    std::vector<float> work = values;
    std::stable_sort(work.begin(), work.end());
    for (size_t i = 0; i < work.size(); ++i)
        sorted[i + 1] = work[i];
    int count = 1;
    chain[1] = work.empty() ? 0.0f : work[0];
    for (size_t i = 1; i < work.size(); ++i) {
        if (work[i] != work[i - 1])
            chain[++count] = work[i];
    }
    return count;
}

}  // namespace

OpeningExtent EdgesOfOpening(const OpeningEdges& edges, int i)
{
    if (i < 0 || i >= edges.OpeningCount)
        return {};
    const int first = 2 * i + 1;
    return {edges.OpeningEdgesX[first], edges.OpeningEdgesX[first + 1], edges.OpeningEdgesY[first],
            edges.OpeningEdgesY[first + 1]};
}

void CollectOpeningEdges(const DesignModel& m, OpeningEdges& edges)
{
    edges = OpeningEdges{};
    std::vector<float> xs;
    std::vector<float> ys;
    auto add = [&](float left, float right, float bottom, float top) {
        xs.push_back(left);
        xs.push_back(right);
        ys.push_back(bottom);
        ys.push_back(top);
    };

    for (int k = 1; k <= ClampCount(m.RectOpeningCount, kMaxItems); ++k)
        add(m.AX[k], m.AX[k] + m.AL[k], m.AY[k], m.AY[k] + m.AH[k]);
    for (int k = 1; k <= ClampCount(m.RoundOpeningCount, kMaxItems); ++k) {
        const RoundOpeningBox box = RoundOpeningExtent(m, k);
        add(box.left, box.right, box.bottom, box.top);
    }
    for (int k = 1; k <= ClampCount(m.PolygonOpeningCount, kMaxItems); ++k) {
        float minX = 1e8f, maxX = -1e8f, minY = 1e8f, maxY = -1e8f;
        for (int j = 1; j <= ClampCount(m.PolygonPointCount[k], kPolygonPointSlots - 1); ++j) {
            const float x = m.APX[k] + m.PolygonPointX[k][j];
            const float y = m.APY[k] + m.PolygonPointY[k][j];
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        add(minX, maxX, minY, maxY);
    }

    edges.OpeningCount = static_cast<int32_t>(xs.size() / 2);
    for (size_t i = 0; i < xs.size(); ++i) {
        edges.OpeningEdgesX[i + 1] = xs[i];
        edges.OpeningEdgesY[i + 1] = ys[i];
    }
    edges.EdgeChainCountX = SortAndReduce(xs, edges.SortedEdgesX, edges.EdgeChainX);
    edges.EdgeChainCountY = SortAndReduce(ys, edges.SortedEdgesY, edges.EdgeChainY);
}

bool PinLoadOnChain(const DesignModel& m, int row)
{
    const float x = m.PinLoad[1][row];
    return LoadRowApplied(m, PointLoadTable::PinLoads, row) && x >= 0.0f && x <= m.Lges;
}

void ComputePinMarks(const DesignModel& m, PinMarks& marks)
{
    marks = PinMarks{};
    std::vector<float> xs;
    for (int r = 1; r <= ClampCount(m.PinLoadCount, kPinSlots - 1); ++r)
        if (PinLoadOnChain(m, r))
            xs.push_back(m.PinLoad[1][r]);
    const int n = int(xs.size());
    std::stable_sort(xs.begin(), xs.end());
    for (int i = 0; i < n; ++i)
        marks.PinSortedX[i + 1] = xs[i];
    if (n == 0)
        return;
    marks.PinMarkCount = 1;
    marks.PinMarkX[1] = xs[0];
    for (int i = 1; i < n; ++i) {
        if (xs[i] != xs[i - 1])
            marks.PinMarkX[++marks.PinMarkCount] = xs[i];
    }
}

void ComputeCornerJoint(const DesignModel& m, CornerJoint& joint)
{
    joint = CornerJoint{};
    const bool left = m.CornerPlateLeft == 1;
    joint.CornerJointX = left ? 0.0f : m.Lges;
    joint.CornerJointShift = left ? m.Vors : -m.Vors;
    if (m.PartOutlines.size() < 2)
        return;
    const PolygonPointList& part = m.PartOutlines[1];
    const int count = std::min(static_cast<int>(part.size()), static_cast<int>(m.PartOutlinePointCount[1]));
    for (int i = 0; i < count; ++i) {
        const float x = part[i].X;
        if (left && x > joint.CornerJointX) {
            joint.CornerJointX = x;
            joint.CornerJointFrom = i;
            // The joint runs to the next point along the outline; after the last point that is
            // the first one again.
            joint.CornerJointTo = i + 1 < count ? i + 1 : 0;
        } else if (!left && x < joint.CornerJointX) {
            joint.CornerJointX = x;
            joint.CornerJointFrom = i;
            joint.CornerJointTo = count - 1;
        }
    }
}

void ComputeDrawingScale(DesignModel& m, DrawingFrame& frame, float boxWidth, float boxHeight)
{
    const int32_t* dm = m.DrawingMargins;
    const int32_t* om = m.OutlineDrawingMargins;
    m.SideViewAllowance = 1.5f * static_cast<float>(dm[8]) + m.Vors + m.DammEck + m.Bges + static_cast<float>(dm[9]);
    m.DrawingExtentX = static_cast<float>(om[0]) + m.SideViewAllowance + m.Lges + static_cast<float>(om[1]) +
                       m.SideViewAllowance + static_cast<float>(dm[9]);
    float height = 0.0f;
    if (m.PolygonOutlineMode == 1) {
        height = m.PolygonBoundingBox[3] - m.PolygonBoundingBox[1];
    } else {
        const float below = std::max({0.0f, m.SecondBottomOverhang, m.Ubur});
        const float above = std::max({m.DerivedOutlineCoords[3], m.DerivedOutlineCoords[5], m.DerivedOutlineCoords[7]});
        height = below + above;
    }
    m.DrawingExtentY = static_cast<float>(om[2]) + height + static_cast<float>(om[3]);
    frame.DrawingScale = boxWidth / m.DrawingExtentX;
    const float byHeight = boxHeight / m.DrawingExtentY;
    if (byHeight < frame.DrawingScale)
        frame.DrawingScale = byHeight;
}

namespace {

// The room below the element on the overview (page units): the margin, or the room down to the
// overall length's line and its end marks' ticks where that is more.
float RoomBelowTheElement(const DesignModel& m, const ChainLevels& levels, float s)
{
    const float margin = static_cast<float>(m.OutlineDrawingMargins[2]) * s;
    const float overall = levels.LengthChainLevel[0] * s + std::trunc(10.0f * s) / 2.0f + 4.0f;
    return std::max(margin, overall);
}

// Where the panel starts on the overview, the overhang aside (page units): after the margin and
// the room for section A, or after section A, which stands at a fixed place (see DrawSections),
// and the room the height chains need beside it, where that is more.
float LeftOfThePanel(const DesignModel& m, const ChainLevels& levels, float s)
{
    const int32_t* dm = m.DrawingMargins;
    const float margin = (static_cast<float>(m.OutlineDrawingMargins[0]) + m.SideViewAllowance) * s;
    const float section = 1.5f * static_cast<float>(dm[8]) +
                          (m.SideViewAllowance - 1.5f * static_cast<float>(dm[8]) - static_cast<float>(dm[9])) * s;
    return std::max(margin, section + RoomLeftOfThePanel(levels, s));
}

}  // namespace

void PlaceDrawing(DesignModel& m, DrawingFrame& frame, DrawingOrientation orientation, int32_t width, int32_t height,
                  float maxScale, const ChainLevels* levels)
{
    frame.Orientation = orientation;
    ComputeDrawingScale(m, frame, static_cast<float>(width), static_cast<float>(height));
    const int32_t* om = m.OutlineDrawingMargins;
    // The turned drawing keeps a fixed room below the element for the length chains and the
    // legend; the element's height with the room above it takes the rest of the box, so that a
    // tall panel shrinks to the sheet instead of running off its edge.
    const float below = 2.5f * static_cast<float>(om[2]);
    if (orientation == DrawingOrientation::Rotated) {
        const float rest = m.DrawingExtentY - static_cast<float>(om[2]);
        if (rest > 0.0f && static_cast<float>(height) > below)
            frame.DrawingScale = std::min(frame.DrawingScale, (static_cast<float>(height) - below) / rest);
    }
    if (maxScale > 0.0f)
        frame.DrawingScale = std::min(frame.DrawingScale, maxScale);
    if (orientation == DrawingOrientation::Overview) {
        // The chains below the element take the room their levels need on the page, where that is
        // more than the margin: the drawing rises in its box, and shrinks where the box is too low.
        // Beside the panel the height chains take theirs between it and section A, which stands
        // at a fixed place on the page: the panel moves right, and shrinks where the box is too
        // narrow.
        const float fixed = m.DrawingExtentY - static_cast<float>(om[2]);
        const float length = m.DrawingExtentX - (static_cast<float>(om[0]) + m.SideViewAllowance);
        for (int attempt = 0; attempt < 3 && fixed > 0.0f; ++attempt) {
            const float s = frame.DrawingScale;
            const ChainLevels levels = ChainLevelsAt(m, s, frame.OpeningEdgesSecondRow, frame.OpeningEdgesRowBelow);
            const float below = RoomBelowTheElement(m, levels, s);
            const float left = LeftOfThePanel(m, levels, s);
            float scale = s;
            if (below + fixed * s > static_cast<float>(height) + 0.01f)
                scale = std::min(scale, (static_cast<float>(height) - below) / fixed);
            if (left + length * s > static_cast<float>(width) + 0.01f)
                scale = std::min(scale, (static_cast<float>(width) - left) / length);
            if (!(scale < s))
                break;
            frame.DrawingScale = std::max(0.0f, scale);
        }
    }
    // The turned drawing's sections stand at fixed places on the page (see DrawSections): section A
    // at the box's foot, section B below the page header. Between each and its end of the panel the
    // height chains take their room on the page, as beside the overview's section A: the panel
    // moves up from the foot, and the drawing shrinks where the box is too short for both, so that
    // on a long low panel, drawn small, section B no longer stands on the chains' lines and numbers.
    const float overhangCm = m.Ubli < 0.0f ? -m.Ubli : 0.0f;
    const float thickness = m.SideViewAllowance - 1.5f * static_cast<float>(m.DrawingMargins[8]) -
                            static_cast<float>(m.DrawingMargins[9]);
    auto turnedFoot = [&](float s) {
        return std::max((0.75f * static_cast<float>(om[0]) + m.SideViewAllowance) * s,
                        kTurnedSectionAFromFoot + thickness * s + RoomLeftOfThePanel(*levels, s));
    };
    auto turnedTop = [&](float s) { return kTurnedSectionBTop + thickness * s + RoomLeftOfThePanel(*levels, s); };
    if (orientation == DrawingOrientation::Rotated && levels) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const float s = frame.DrawingScale;
            const float fixed = turnedFoot(s) + turnedTop(s);
            const float length = (m.Lges + overhangCm) * s;
            if (!(fixed + length > static_cast<float>(width) + 0.01f) || !(s > 0.0f))
                break;
            // the foot and the top grow with the scale no faster than in proportion
            frame.DrawingScale = s * static_cast<float>(width) / (fixed + length);
        }
    }
    const float s = frame.DrawingScale;
    // A negative left overhang reaches left of the model origin: the origin moves along the
    // element's length so that the overhang stays on the page.
    const float overhang = overhangCm * s;
    if (orientation == DrawingOrientation::Overview) {
        frame.DrawingTop = 70.0f;
        const ChainLevels levels = ChainLevelsAt(m, s, frame.OpeningEdgesSecondRow, frame.OpeningEdgesRowBelow);
        m.DrawingOriginX = LeftOfThePanel(m, levels, s) + overhang;
        m.DrawingOriginY = static_cast<float>(height) + frame.DrawingTop - RoomBelowTheElement(m, levels, s);
    } else {
        frame.DrawingTop = 10.0f;
        m.DrawingOriginX = static_cast<float>(height) - below;
        const float foot = levels ? turnedFoot(s) : (0.75f * static_cast<float>(om[0]) + m.SideViewAllowance) * s;
        m.DrawingOriginY = static_cast<float>(width) - foot - overhang;
    }
}

PagePoint ToPage(const DesignModel& m, const DrawingFrame& frame, float x, float y)
{
    const float s = frame.DrawingScale;
    if (frame.Orientation == DrawingOrientation::Overview)
        return {m.DrawingOriginX + x * s, m.DrawingOriginY - y * s};
    return {m.DrawingOriginX - y * s, m.DrawingOriginY - x * s};
}

PagePoint TurnOffset(const DrawingFrame& frame, float dx, float dy)
{
    if (frame.Orientation == DrawingOrientation::Overview)
        return {dx, dy};
    return {dy, -dx};
}
