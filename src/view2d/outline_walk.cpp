/*
 * Builds a layer's outline as a list of points with pen-up flags, leaving gaps where rectangular
 * openings break an edge. The lists are references into the model, so appending writes straight to
 * its arrays. WalkLayerOutline runs the four edges in a fixed order, and an edge relies on the
 * corner that the step before it placed. Within an edge the openings are taken by index, so they
 * must already be numbered along it, from bottom to top or from left to right.
 */
#include "view2d/outline_walk.h"

#include <algorithm>
#include <vector>

void OutlineList::Append(float px, float py, float pen)
{
    // A negative count would write before the first slot, so it starts over at 0. Slot 0 stays
    // unused because the count is raised before the write.
    if (count < 0)
        count = 0;
    if (count >= kMaxPoints)
        return;
    ++count;
    x[count] = px;
    y[count] = py;
    penUp[count] = pen;
}

OutlineList FacingOutlineList(DesignModel& m)
{
    return {m.VSDrawnOutlineCount, m.VSDrawnOutlineX, m.VSDrawnOutlineY, m.VSDrawnOutlinePenUp};
}

OutlineList LoadBearingOutlineList(DesignModel& m)
{
    return {m.TSDrawnOutlineCount, m.TSDrawnOutlineX, m.TSDrawnOutlineY, m.TSDrawnOutlinePenUp};
}

namespace {

constexpr float kPenUp = -1.0f;

struct Walk
{
    const DesignModel& m;
    const WalkedLayer& l;
    OutlineList& list;

    int OpeningCount() const { return std::clamp(m.RectOpeningCount, 0, kMaxItems); }
    bool InLayer(int n) const { return l.inLayer[n] == 1; }
    float X(int n, int k) const { return l.recordX[n][k]; }
    float Y(int n, int k) const { return l.recordY[n][k]; }
    bool OnEdge(int n, int side) const { return l.marks[n][side] == -1.0f; }
    float NotchPen(int n) const
    {
        // In the facing layer only an opening that starts at the outer face and is as deep as Vors
        // leaves a gap; a shallower one keeps its line.
        const bool open = l.everyNotchOpen || (m.ALage[n] == 0.0f && m.ADicke[n] == m.Vors);
        return open ? kPenUp : 0.0f;
    }

    void LeftEdge()
    {
        if (l.leftCount == 0) {
            list.Append(l.leftX, l.topLeftY);
            return;
        }
        bool first = true;
        float previousTop = 0.0f;
        for (int n = 1; n <= OpeningCount(); ++n) {
            if (!InLayer(n) || !OnEdge(n, 1) || X(n, 0) > l.leftX || Y(n, 0) >= l.topLeftY)
                continue;
            const float bottom = Y(n, 0);
            // With the edge from 0 to 300 and an opening from 50 to 120, the walk adds 50 drawn,
            // 120 pen-up and finally 300. An opening that starts at the bottom corner needs no
            // first point.
            if (first ? bottom > l.bottomLeftY : bottom > previousTop)
                list.Append(l.leftX, bottom);
            list.Append(l.leftX, Y(n, 1), NotchPen(n));
            previousTop = Y(n, 1);
            first = false;
        }
        if (previousTop < l.topLeftY && previousTop != 0.0f)
            list.Append(l.leftX, l.topLeftY);
    }

    void TopEdge()
    {
        // Without a gable the split is the right edge, so the whole top counts as the left slope.
        const float split = l.gable ? l.ridgeX : l.rightX;
        if (l.topLeftCount == 0 && l.topRightCount == 0) {
            if (l.gable)
                list.Append(l.ridgeX, l.ridgeY);
            list.Append(l.rightX, l.topRightY);
            return;
        }
        bool first = true;
        bool ridgePlaced = false;
        float end = 0.0f;
        for (int n = 1; n <= OpeningCount(); ++n) {
            if (!InLayer(n) || !(OnEdge(n, 3) || X(n, 1) != X(n, 2)))
                continue;
            const float x0 = X(n, 0);
            const int notchPoint = OnEdge(n, 3) ? 3 : 2;
            if (x0 <= split && l.topLeftCount != 0 && (first || end < x0)) {
                const float x = OnEdge(n, 2) ? x0 : X(n, 2);
                // The notch begins on the roof line: 100 cm along a slope of 0.1 from a height of
                // 300 gives 310. A first opening at the left edge has no piece of roof before it.
                if (!first || x0 > l.leftX)
                    list.Append(x, l.topLeftY + (x - l.leftX) * l.leftSlope);
                list.Append(X(n, notchPoint), Y(n, notchPoint), NotchPen(n));
                end = X(n, notchPoint);
                first = false;
            } else if (split <= x0 && l.topRightCount != 0 && (first || end < x0)) {
                // The ridge goes in once, before the first notch beyond it: with the ridge at 300
                // and notches from 400 to 450 and from 500 on, end is already 450 at the second.
                if (l.gable && end < l.ridgeX)
                    list.Append(l.ridgeX, l.ridgeY);
                if (l.ridgeY > l.topRightY) {
                    list.Append(X(n, 2), Y(n, 2));
                    list.Append(X(n, 3), Y(n, 3), NotchPen(n));
                    end = X(n, 3);
                } else {
                    list.Append(x0, l.ridgeY - l.rightFall * (x0 - l.ridgeX));
                    list.Append(X(n, notchPoint), Y(n, notchPoint), NotchPen(n));
                    end = X(n, notchPoint);
                }
                ridgePlaced = true;
                first = false;
            }
        }
        if (l.gable && !ridgePlaced && ((end < l.ridgeX && end != 0.0f) || l.topLeftCount == 0))
            list.Append(l.ridgeX, l.ridgeY);
        if (end < l.rightX || l.topRightCount == 0)
            list.Append(l.rightX, l.topRightY);
    }

    void RightEdge()
    {
        if (l.rightCount == 0) {
            list.Append(l.rightX, l.bottomRightY);
            return;
        }
        // With cuts the edge is walked upwards, so the pen first jumps from the top to the bottom
        // corner.
        list.Append(l.rightX, l.bottomRightY, kPenUp);
        bool first = true;
        float previousTop = 0.0f;
        for (int n = 1; n <= OpeningCount(); ++n) {
            if (!InLayer(n) || !OnEdge(n, 4) || X(n, 4) < l.rightX || Y(n, 4) >= l.topRightY)
                continue;
            const float bottom = Y(n, 4);
            if (first) {
                if (l.bottomCornerY < bottom) {
                    list.Append(l.rightX, l.bottomCornerY);
                    list.Append(l.rightX, bottom);
                }
            } else if (bottom > previousTop) {
                list.Append(l.rightX, bottom);
            }
            list.Append(l.rightX, Y(n, 3), NotchPen(n));
            previousTop = Y(n, 3);
            first = false;
        }
        // The edge closes up to its top corner when the last notch ends below it.
        if (previousTop < l.topRightY && previousTop != 0.0f)
            list.Append(l.rightX, l.topRightY);
    }

    void BottomEdge()
    {
        if (l.bottomCount == 0) {
            list.Append(l.leftX, l.bottomLeftY);
            return;
        }
        struct Point
        {
            float x;
            float y;
            float pen;
        };
        // Collected from left to right; walked back from right to left below.
        std::vector<Point> scratch{{l.leftX, l.bottomLeftY, 0.0f}};
        float end = l.leftX;
        const int endPoint = l.bottomNotchAtPoint5 ? 5 : 4;
        for (int n = 1; n <= OpeningCount(); ++n) {
            if (!InLayer(n) || !(OnEdge(n, 5) || X(n, 0) != X(n, 5)))
                continue;
            if (X(n, 0) > end) {
                const int start = OnEdge(n, 6) ? 0 : 5;
                scratch.push_back({X(n, start), Y(n, start), 0.0f});
            }
            scratch.push_back({X(n, endPoint), Y(n, endPoint), NotchPen(n)});
            end = X(n, endPoint);
        }
        const bool cornerOpen = end >= l.rightX || end == l.leftX;
        // For an edge from 0 to 400 with an open notch from 100 to 160, the walk back draws from
        // 400 to 160, skips to 100 and draws on to 0. The corner itself is not appended below,
        // since the caller has already placed it.
        scratch.push_back({l.rightX, l.bottomCornerY, cornerOpen ? kPenUp : 0.0f});
        // Each segment keeps its flag when walked the other way: a point takes the flag of the
        // point that follows it in the scratch list.
        for (int k = static_cast<int>(scratch.size()) - 2; k >= 0; --k)
            list.Append(scratch[k].x, scratch[k].y, scratch[k + 1].pen);
    }
};

}  // namespace

void WalkLayerOutline(const DesignModel& m, const WalkedLayer& layer, OutlineList& list)
{
    Walk walk{m, layer, list};
    list.Append(layer.leftX, layer.bottomLeftY);
    walk.LeftEdge();
    walk.TopEdge();
    walk.RightEdge();
    // After cuts the right edge ends at its top, so the walk must jump down again before the
    // bottom; without cuts the point is merely repeated.
    list.Append(layer.rightX, layer.bottomRightY, kPenUp);
    walk.BottomEdge();
}
