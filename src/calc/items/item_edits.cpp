/*
 * Changes the position or size of a panel item in the design model, from typed text or an arrow
 * key, and holds it inside the element. Typed text is bounded by the item's room, stored, and for
 * round and polygonal openings clamped afterwards; an arrow key changes the model by one step and
 * stops at the limit. The clamps read their arguments from model fields, which the caller sets
 * before the call. Round openings are tested on their polyline, so it is rebuilt when centre or
 * diameter has changed. Anchors follow a changed reinforcement, and a change ends with
 * recalculation and redraw.
 */
#include "calc/items/item_edits.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/round_openings.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

// The static local is built on the first call and lives until the program ends, so whoever
// installs the hooks and the functions here share one set, in whatever order they first ask for
// it.
ItemEditorHooks& ItemHooks()
{
    static ItemEditorHooks hooks;
    return hooks;
}

namespace {

void Run(const std::function<void(DesignModel&)>& hook, DesignModel& m)
{
    // Calling an empty std::function throws std::bad_function_call, so the hook is tested first.
    if (hook)
        hook(m);
}

void Redraw(DesignModel& m)
{
    Run(CalcHooks().RecalcAndRedraw, m);
}

// A point of an item's outline and where it lies.
struct Extreme
{
    float x = 0.0f;
    float y = 0.0f;
};

// Highest, lowest, leftmost and rightmost point of round opening k's facing polyline.
struct PolylineExtremes
{
    Extreme highest;
    Extreme lowest;
    float minX = 0.0f;
    float maxX = 0.0f;
};

// Starts from point 0 and compares strictly, so of several equally high points the first is kept.
// The x is stored with the height because the layer's edges may slope and the caller needs the
// edge height at exactly that point. Reads the polyline as last built, so a changed centre must be
// polygonized before.
PolylineExtremes ExtremesOfRoundOpening(const DesignModel& m, int k)
{
    PolylineExtremes e;
    const float* xs = m.RoundOpeningFacingX[k];
    const float* ys = m.RoundOpeningFacingY[k];
    e.highest = {xs[0], ys[0]};
    e.lowest = {xs[0], ys[0]};
    e.minX = e.maxX = xs[0];
    for (int i = 1; i < kRoundPolylinePoints; ++i) {
        if (ys[i] > e.highest.y)
            e.highest = {xs[i], ys[i]};
        if (ys[i] < e.lowest.y)
            e.lowest = {xs[i], ys[i]};
        e.minX = std::min(e.minX, xs[i]);
        e.maxX = std::max(e.maxX, xs[i]);
    }
    return e;
}

void PolygonizeRoundOpening(DesignModel& m, int k)
{
    // Both routines below take only the model, so the opening is handed to them through this
    // field.
    m.ItemLoopIndex = k;
    PolygonizeRoundOpeningFacing(m);
    PolygonizeRoundOpeningLoadBearing(m);
}

// The offsets of polygon k's points measured from its reference point, each extreme starting at
// the reference point itself (a smallest offset is at most 0, a largest at least 0), with the x
// offset of the highest and of the lowest point.
struct PolygonOffsets
{
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    float xOfMaxY = 0.0f;
    float xOfMinY = 0.0f;
};

// Points count from 1. Because each extreme starts at 0, points with x offsets 10 to 30 give minX
// 0 and maxX 30, and the clamps then hold the reference point inside as well.
PolygonOffsets OffsetsOfPolygon(const DesignModel& m, int k, int points)
{
    PolygonOffsets o;
    points = std::clamp(points, 0, kPolygonPointSlots - 2);
    for (int j = 1; j <= points; ++j) {
        const float px = m.PolygonPointX[k][j];
        const float py = m.PolygonPointY[k][j];
        o.minX = std::min(o.minX, px);
        o.maxX = std::max(o.maxX, px);
        if (py > o.maxY) {
            o.maxY = py;
            o.xOfMaxY = px;
        }
        if (py < o.minY) {
            o.minY = py;
            o.xOfMinY = px;
        }
    }
    return o;
}

// Slot 0 stands for no selection, so this also tells whether an item of a kind is selected.
bool ValidItem(int k)
{
    return k >= 1 && k <= kMaxItems;
}

// The room of a rectangular opening to the right: the element length, or beyond it by a negative
// right overhang of the load-bearing layer.
float RightLimit(const DesignModel& m)
{
    // Subtracting the negative overhang lengthens the room: Lges 500 and Ubre -20 give 520, while
    // a positive Ubre leaves 500.
    return m.Ubre < 0.0f ? m.Lges - m.Ubre : m.Lges;
}

float LowestBottom(const DesignModel& m)
{
    // The bottom edge is straight and has height 0 at x = 0, so its lowest point is at one of the
    // two ends: a slope of -0.02 over 500 gives -10, a rising edge gives 0.
    const float rightBottom = m.OutlineSlopes[1] * m.Lges;
    return rightBottom < 0.0f ? rightBottom : 0.0f;
}

// One height for the whole element, wherever the item lies. Under a sloping top it can exceed the
// edge height that TopAt gives at the item's x.
float HighestTopCorner(const DesignModel& m)
{
    return std::max({m.DerivedOutlineCoords[3], m.DerivedOutlineCoords[5], m.DerivedOutlineCoords[7]});
}

void RecomputeAnchorsAfterReinforcement(DesignModel& m)
{
    ComputeAnchorPositions(m);
    ComputeBracketGeometry(m, 1, 1);
    ComputeBracketGeometry(m, 2, 1);
}

// A size step that leaves the size at `next`: taken only while the size stays above 0.
bool SizeStays(float next)
{
    return next > 0.0f;
}

}  // namespace

void ShowItemMessage(const DesignModel& m, const char* german, const char* english)
{
    ShowMessageBox(!InEnglish(m) ? german : english, "Korvesta", MsgButtons::Ok, MsgIcon::Warning);
}

void EndItemInput(DesignModel& m)
{
    // Has to be set before the hook, which hands the setting on to the items.
    m.ShowItemDimensions = 1;
    Run(ItemHooks().RefreshItemEditLayout, m);
}

// The left slope counts from Holi at x = 0, the gable's right slope backwards from the right end.
// With Holi 300, both slopes 0.1, Fiab 200, Lges 500 and a right corner height of 290, x = 100
// gives 310 and x = 400 gives 290 + 100 * 0.1 = 300. Without a gable the left slope runs over the
// full length.
float TopAt(const DesignModel& m, float x)
{
    if (m.GableInVS != 1.0f || x < m.Fiab)
        return m.Holi + x * m.OutlineSlopes[0];
    return m.DerivedOutlineCoords[7] + (m.Lges - x) * m.OutlineSlopes[2];
}

float BottomAt(const DesignModel& m, float x)
{
    return x * m.OutlineSlopes[1];
}

// Axes 1 and 2 keep the diameter and shift the centre. Axis 3 keeps the centre and sets the
// diameter to twice the centre's distance from the edge that was crossed; it runs through both
// blocks, heights first.
void ClampRoundOpening(DesignModel& m)
{
    const int k = m.ClampItemIndex;
    assert(ValidItem(k));
    const int axis = m.ClampAxis;
    const bool clamped = m.RoundOpeningFullCircle[k] != 1;
    m.ItemLoopIndex = k;

    if ((axis == 1 || axis == 3) && clamped) {
        PolygonizeRoundOpening(m, k);
        const PolylineExtremes e = ExtremesOfRoundOpening(m, k);
        const float top = TopAt(m, e.highest.x);
        // With a flat top at 300, a centre height of 280 and a diameter of 60, the highest point
        // is at 310. Axis 1 lowers the centre to 300 - 30 = 270; axis 3 cuts the diameter to (300
        // - 280) * 2 = 40.
        if (e.highest.y > top) {
            if (axis == 1)
                m.ARY[k] = top - m.ARD[k] / 2.0f;
            else
                m.ARD[k] = (top - m.ARY[k]) * 2.0f;
            PolygonizeRoundOpening(m, k);
        }
        const float bottom = BottomAt(m, e.lowest.x);
        if (e.lowest.y < bottom) {
            if (axis == 1)
                m.ARY[k] = bottom + m.ARD[k] / 2.0f;
            else
                m.ARD[k] = (m.ARY[k] - bottom) * 2.0f;
            PolygonizeRoundOpening(m, k);
        }
    }
    if ((axis == 2 || axis == 3) && clamped) {
        // The block above may have changed the diameter already, so the polyline is built and
        // measured again before the sides are tested.
        PolygonizeRoundOpening(m, k);
        const PolylineExtremes e = ExtremesOfRoundOpening(m, k);
        if (e.minX < 0.0f) {
            if (axis == 2)
                m.ARX[k] = m.ARD[k] / 2.0f;
            else
                m.ARD[k] = m.ARX[k] * 2.0f;
            PolygonizeRoundOpening(m, k);
        }
        if (e.maxX > m.Lges) {
            if (axis == 2)
                m.ARX[k] = m.Lges - m.ARD[k] / 2.0f;
            else
                m.ARD[k] = (m.Lges - m.ARX[k]) * 2.0f;
            PolygonizeRoundOpening(m, k);
        }
    }
    // Clears the request, so that a later call without a new axis moves nothing.
    m.ClampAxis = 0;
    // A full circle skips both blocks above, so its polylines are rebuilt only here.
    PolygonizeRoundOpening(m, k);
}

// Only the reference point moves. The point offsets stay as they are, so they are measured once
// and become positions by adding APX or APY.
void ClampPolygonOpening(DesignModel& m)
{
    const int k = m.ClampItemIndex;
    assert(ValidItem(k));
    m.ItemLoopIndex = k;
    const PolygonOffsets o = OffsetsOfPolygon(m, k, static_cast<int>(m.ClampPointCount));
    if (m.PolygonOutlineMode == 1) {
        // A free outline cuts whatever of the polygon reaches past its edges; the polygon is held
        // within the outline's extent, every point of it, so that it cannot leave the panel.
        const float* box = m.PolygonBoundingBox;  // left, bottom, right, top
        if (m.ClampAxis == 1) {
            if (m.APY[k] + o.maxY > box[3])
                m.APY[k] = box[3] - o.maxY;
            // The later test wins where the polygon is larger than the box: with a box from 0 to
            // 100 and offsets 0 to 120, the top test gives -20 and this one puts APY back to 0.
            if (m.APY[k] + o.minY < box[1])
                m.APY[k] = box[1] - o.minY;
        } else if (m.ClampAxis == 2) {
            if (m.APX[k] + o.maxX > box[2])
                m.APX[k] = box[2] - o.maxX;
            if (m.APX[k] + o.minX < box[0])
                m.APX[k] = box[0] - o.minX;
        }
        m.ClampAxis = 0;
        return;
    }
    if (m.ClampAxis == 1) {
        const float highestY = m.APY[k] + o.maxY;
        const float highestX = m.APX[k] + o.xOfMaxY;
        const float lowestY = m.APY[k] + o.minY;
        const float lowestX = m.APX[k] + o.xOfMinY;
        // The edge is read at the x of the highest point, not of the reference point, because it
        // may slope. An edge height of 300 there and a maxY of 40 put APY at 260.
        if (highestY > TopAt(m, highestX))
            m.APY[k] = TopAt(m, highestX) - o.maxY;
        if (lowestY < BottomAt(m, lowestX))
            m.APY[k] = BottomAt(m, lowestX) + std::fabs(o.minY);
    } else if (m.ClampAxis == 2) {
        const float leftmost = m.APX[k] + o.minX;
        const float rightmost = m.APX[k] + o.maxX;
        // minX is 0 or negative, so its magnitude is the reference position that puts the leftmost
        // point on 0: minX -30 gives APX 30.
        if (leftmost < 0.0f)
            m.APX[k] = std::fabs(o.minX);
        if (rightmost > m.Lges)
            m.APX[k] = m.Lges - o.maxX;
    }
    m.ClampAxis = 0;
}

namespace {

// slot and dimension point into the model itself, so a write through them changes the item at
// once.
struct ValueTraits
{
    float* slot;
    float* dimension;
    bool size;         // a height, length or diameter: must stay above 0
    int extraPrecision;  // positions and reinforcement values show one more significant digit
};

// k indexes the item arrays without a check of its own; the caller has to make sure that it is a
// valid item.
ValueTraits TraitsOf(DesignModel& m, ItemValue value, int k)
{
    switch (value) {
    case ItemValue::RectY: return {&m.AY[k], &m.AYShow[k], false, 1};
    case ItemValue::RectX: return {&m.AX[k], &m.AXShow[k], false, 1};
    case ItemValue::RectHeight: return {&m.AH[k], &m.AHShow[k], true, 0};
    case ItemValue::RectLength: return {&m.AL[k], &m.ALShow[k], true, 0};
    case ItemValue::RoundY: return {&m.ARY[k], &m.ARYShow[k], false, 1};
    case ItemValue::RoundX: return {&m.ARX[k], &m.ARXShow[k], false, 1};
    case ItemValue::RoundDiameter: return {&m.ARD[k], &m.ARDShow[k], true, 0};
    case ItemValue::PolygonY: return {&m.APY[k], &m.APYShow[k], false, 1};
    case ItemValue::PolygonX: return {&m.APX[k], &m.APXShow[k], false, 1};
    case ItemValue::ReinforcementY: return {&m.VerY[k], &m.VerYShow[k], false, 1};
    case ItemValue::ReinforcementX: return {&m.VerX[k], &m.VerXShow[k], false, 1};
    case ItemValue::ReinforcementHeight: return {&m.VerH[k], &m.VerHShow[k], true, 1};
    case ItemValue::ReinforcementLength: return {&m.VerL[k], &m.VerLShow[k], true, 1};
    }
    assert(false);
    return {&m.AY[k], &m.AYShow[k], false, 1};
}

// The room a rectangular opening's or reinforcement's value has in the element; the upper bound
// wins where the item is larger than its room.
void SetRoom(const DesignModel& m, ItemValue value, int k, NumericEditFormat& format)
{
    switch (value) {
    // The far edge has to stay inside too, so the size is taken off the upper bound: an element
    // height of 300 and AH 120 leave AY at most 180.
    case ItemValue::RectY:
        format.Min = LowestBottom(m);
        format.Max = m.ElementHeight - m.AH[k];
        break;
    case ItemValue::RectX:
        format.Min = std::min(0.0f, m.Ubli);
        format.Max = RightLimit(m) - m.AL[k];
        break;
    // A size gets an upper bound only, measured from the opening's present position. Values of 0
    // and below are left to the refusal in CommitItemEdit.
    case ItemValue::RectHeight:
        format.Max = m.ElementHeight - m.AY[k];
        break;
    case ItemValue::RectLength:
        format.Max = RightLimit(m) - m.AX[k];
        break;
    // Bounds only the reinforcement's own corner; its height and length are not taken off the
    // upper bounds.
    case ItemValue::ReinforcementY:
        format.Min = std::min(m.DerivedOutlineCoords[1], m.DerivedOutlineCoords[9]);
        format.Max = HighestTopCorner(m);
        break;
    case ItemValue::ReinforcementX:
        format.Min = m.DerivedOutlineCoords[0];
        format.Max = m.DerivedOutlineCoords[8];
        break;
    // Round and polygonal values are held by their clamps after they are stored, and a
    // reinforcement's height and length have no bound here. All of them keep the infinite limits
    // set by the caller.
    default:
        break;
    }
}

bool IsRound(ItemValue v)
{
    return v == ItemValue::RoundY || v == ItemValue::RoundX || v == ItemValue::RoundDiameter;
}

bool IsPolygon(ItemValue v)
{
    return v == ItemValue::PolygonY || v == ItemValue::PolygonX;
}

bool IsReinforcement(ItemValue v)
{
    return v == ItemValue::ReinforcementY || v == ItemValue::ReinforcementX ||
           v == ItemValue::ReinforcementHeight || v == ItemValue::ReinforcementLength;
}

void RefuseSize(const DesignModel& m)
{
    ShowItemMessage(m,
                    "Höhe, Breite und Durchmesser müssen größer als 0 sein. Der bisherige Wert bleibt.",
                    "Height, width and diameter must be greater than 0. The previous value is kept.");
}

}  // namespace

ItemEditCommit CommitItemEdit(DesignModel& m, ItemValue value, int k, const std::string& input)
{
    assert(ValidItem(k));
    ItemEditCommit result;
    const ValueTraits traits = TraitsOf(m, value, k);
    // Read before anything is written: the refusal goes back to this value, and the test for a
    // change at the end compares with it.
    const float old = *traits.slot;
    NumericEditFormat format = ModelNumberFormat(m, -std::numeric_limits<float>::infinity(),
                                                 std::numeric_limits<float>::infinity(),
                                                 traits.extraPrecision);
    SetRoom(m, value, k, format);

    NumericCommit commit = CommitNumericText(m, old, input, format);
    result.Status = commit.Status;
    // Leaves before the first write, so neither the value nor its dimension flag has been touched.
    if (commit.Status == CommitStatus::ConversionError) {
        result.Text = commit.Text;
        return result;
    }
    // Copied out now, because the second commit below replaces the whole result and the star with
    // it.
    const bool starred = commit.HideDimension;
    if (starred)
        *traits.dimension = 0.0f;
    // An unchanged value is held to the room too, which may have changed since it was typed.
    if (commit.Status == CommitStatus::KeptOldValue && (old < format.Min || old > format.Max))
        commit = CommitNumericText(m, old, FormatGeneral(old), format);

    float next = static_cast<float>(commit.Value);
    // Only a newly accepted size brings up the message; input without a number keeps the old value
    // quietly.
    if (traits.size && next <= 0.0f && commit.Status == CommitStatus::Accepted) {
        RefuseSize(m);
        result.Refused = true;
        next = old;
    }
    *traits.slot = next;

    // The clamps work on the value in the model, which is why it is stored first and may differ
    // from `next` afterwards.
    if (IsRound(value)) {
        m.ClampAxis = value == ItemValue::RoundY ? 1 : value == ItemValue::RoundX ? 2 : 3;
        m.ClampItemIndex = k;
        ClampRoundOpening(m);
        if (value == ItemValue::RoundDiameter && m.ARD[k] <= 0.0f && old > 0.0f) {
            // The centre lies outside the layer, so no diameter fits: the opening keeps its own.
            m.ARD[k] = old;
            // The polylines were built with the diameter that did not fit and have to follow the
            // restored one.
            PolygonizeRoundOpening(m, k);
        }
    } else if (IsPolygon(value)) {
        m.ClampAxis = value == ItemValue::PolygonY ? 1 : 2;
        m.ClampItemIndex = k;
        m.ClampPointCount = static_cast<float>(m.PolygonPointCount[k]);
        ClampPolygonOpening(m);
    }
    // Formatted from the model after the clamp, not from the typed text: a diameter typed as 60
    // and cut to 40 shows as 40.
    result.Text = FormatFixed(*traits.slot, m.NumberPrecision + traits.extraPrecision, m.NumberDigits);
    // The opening is held inside the layer after the commit: a typed value that it changed is named
    // as the box's own bounds are.
    if (commit.Status == CommitStatus::Accepted && !result.Refused && *traits.slot != next)
        TellInputLimited(m, input, result.Text, *traits.slot > next);
    // A value that stays, also where the item is held inside the layer, changes nothing: the
    // picture and the calculated state stay as they are.
    if (*traits.slot == old && !starred)
        return result;

    // Reached when the value changed or a star was typed; the star alters the picture even where
    // the value stays.
    EraseDrawingImage(m);
    if (IsReinforcement(value))
        RecomputeAnchorsAfterReinforcement(m);
    Redraw(m);
    return result;
}

namespace {

enum class Direction { Left, Right, Up, Down };

// Mode 1 shifts the whole opening. Modes 2 and 3 move one edge: the left or the right one with the
// horizontal keys, the top or the bottom one with the vertical keys. Other modes change nothing.
void NudgeRectOpening(DesignModel& m, Direction d)
{
    const int k = m.SelectedRectOpening;
    const float s = m.StepWidth;
    const int mode = m.ItemDragMode;
    float& ax = m.AX[k];
    float& ay = m.AY[k];
    float& al = m.AL[k];
    float& ah = m.AH[k];
    switch (d) {
    case Direction::Left: {
        // A negative Ubli moves the left limit out beyond x = 0: with Ubli -20, AX may go down to
        // -20.
        const float limit = m.Ubli < 0.0f ? m.Ubli : 0.0f;
        if (mode == 1) {
            ax = std::max(ax - s, limit);
        } else if (mode == 2) {
            if (ax - s < limit) {
                ax = limit;
            } else {
                ax -= s;
                al += s;
            }
        } else if (mode == 3 && SizeStays(al - s)) {
            al -= s;
        }
        break;
    }
    case Direction::Right: {
        const float limit = RightLimit(m);
        if (mode == 1) {
            ax += s;
            if (ax + al > limit)
                ax = limit - al;
        } else if (mode == 2) {
            // The left edge moves while the right edge stays: AX 100 and AL 80 with a step of 5
            // become 105 and 75, both ending at 180.
            if (SizeStays(al - s)) {
                al -= s;
                ax += s;
            }
        } else if (mode == 3) {
            float next = al + s;
            // The last step is shortened to end on the limit: AX 400, AL 90, a step of 20 and a
            // limit of 500 give first 110, then 100.
            if (ax + next > limit)
                next = limit - ax;
            // An opening that already starts at or past the limit would get a length of 0 or below
            // here, so it keeps its length.
            if (SizeStays(next))
                al = next;
        }
        break;
    }
    case Direction::Up: {
        const float top = m.ElementHeight;
        if (mode == 1) {
            ay += s;
            if (ay + ah > top)
                ay = top - ah;
        } else if (mode == 2) {
            float next = ah + s;
            if (ay + next > top)
                next = top - ay;
            if (SizeStays(next))
                ah = next;
        } else if (mode == 3) {
            // Height and position change by the same step, so the top edge stays in place.
            if (SizeStays(ah - s)) {
                ah -= s;
                ay += s;
            }
        }
        break;
    }
    case Direction::Down: {
        const float bottom = LowestBottom(m);
        if (mode == 1) {
            ay = std::max(ay - s, bottom);
        } else if (mode == 2) {
            if (SizeStays(ah - s))
                ah -= s;
        } else if (mode == 3) {
            if (ay - s < bottom) {
                ay = bottom;
            } else {
                ay -= s;
                ah += s;
            }
        }
        break;
    }
    }
}

// The centre moves first and the polyline is measured afterwards. Only the side it moves towards
// is tested, and the centre goes back by the overshoot: a leftmost point at -3 shifts it 3 to the
// right.
void NudgeRoundOpening(DesignModel& m, Direction d)
{
    const int k = m.SelectedRoundOpening;
    if (m.ItemDragMode != 1)
        return;
    const float s = m.StepWidth;
    const bool full = m.RoundOpeningFullCircle[k] == 1;
    switch (d) {
    case Direction::Left: m.ARX[k] -= s; break;
    case Direction::Right: m.ARX[k] += s; break;
    case Direction::Up: m.ARY[k] += s; break;
    case Direction::Down: m.ARY[k] -= s; break;
    }
    if (!full) {
        PolygonizeRoundOpening(m, k);
        const PolylineExtremes e = ExtremesOfRoundOpening(m, k);
        bool moved = false;
        if (d == Direction::Left && e.minX < 0.0f) {
            m.ARX[k] += std::fabs(e.minX);
            moved = true;
        } else if (d == Direction::Right && e.maxX > m.Lges) {
            m.ARX[k] -= e.maxX - m.Lges;
            moved = true;
        } else if (d == Direction::Up && e.highest.y > TopAt(m, e.highest.x)) {
            m.ARY[k] -= e.highest.y - TopAt(m, e.highest.x);
            moved = true;
        } else if (d == Direction::Down && e.lowest.y < BottomAt(m, e.lowest.x)) {
            m.ARY[k] += BottomAt(m, e.lowest.x) - e.lowest.y;
            moved = true;
        }
        if (moved)
            PolygonizeRoundOpening(m, k);
    }
    // A full circle arrives here with its centre moved but its polyline not yet rebuilt.
    PolygonizeRoundOpenings(m);
}

void NudgePolygonOpening(DesignModel& m, Direction d)
{
    const int k = m.SelectedPolygonOpening;
    if (m.ItemDragMode != 1)
        return;
    const float s = m.StepWidth;
    // Still valid after the step, because the step moves only the reference point.
    const PolygonOffsets o = OffsetsOfPolygon(m, k, m.PolygonPointCount[k]);
    switch (d) {
    case Direction::Left: {
        m.APX[k] -= s;
        const float leftmost = m.APX[k] + o.minX;
        if (leftmost < 0.0f)
            m.APX[k] += std::fabs(leftmost);
        break;
    }
    case Direction::Right: {
        m.APX[k] += s;
        const float rightmost = m.APX[k] + o.maxX;
        if (rightmost > m.Lges)
            m.APX[k] -= rightmost - m.Lges;
        break;
    }
    case Direction::Up: {
        m.APY[k] += s;
        const float y = m.APY[k] + o.maxY;
        // Read after the step. A highest point at 305 under an edge height of 300 takes APY back
        // by 5.
        const float top = TopAt(m, m.APX[k] + o.xOfMaxY);
        if (y > top)
            m.APY[k] -= y - top;
        break;
    }
    case Direction::Down: {
        m.APY[k] -= s;
        const float y = m.APY[k] + o.minY;
        const float bottom = BottomAt(m, m.APX[k] + o.xOfMinY);
        if (y < bottom)
            m.APY[k] += bottom - y;
        break;
    }
    }
}

// Takes no notice of ItemDragMode: the keys move the whole reinforcement in every mode.
void NudgeReinforcement(DesignModel& m, Direction d)
{
    const int k = m.SelectedReinforcement;
    const float s = m.StepWidth;
    switch (d) {
    case Direction::Left: m.VerX[k] = std::max(m.VerX[k] - s, 0.0f); break;
    case Direction::Right:
        m.VerX[k] += s;
        if (m.VerX[k] + m.VerL[k] > m.Lges)
            m.VerX[k] = m.Lges - m.VerL[k];
        break;
    case Direction::Up: {
        const float top = HighestTopCorner(m);
        m.VerY[k] += s;
        if (m.VerY[k] + m.VerH[k] > top)
            m.VerY[k] = top - m.VerH[k];
        break;
    }
    case Direction::Down:
        // A sloping bottom edge is measured at the middle of the reinforcement: VerX 100, VerL 200
        // and a slope of -0.02 give x = 200 and a limit of -4.
        m.VerY[k] = std::max(m.VerY[k] - s, BottomAt(m, m.VerX[k] + m.VerL[k] / 2.0f));
        break;
    }
}

// The four kinds are tested independently, so each kind with a selection takes the step. The image
// is erased before the model changes, and the boxes are refilled before the redraw.
void Nudge(DesignModel& m, Direction d)
{
    ItemEditorHooks& hooks = ItemHooks();
    if (ValidItem(m.SelectedRectOpening)) {
        EraseDrawingImage(m);
        NudgeRectOpening(m, d);
        Run(hooks.SelectRectOpening, m);
        Redraw(m);
    }
    if (ValidItem(m.SelectedRoundOpening)) {
        EraseDrawingImage(m);
        NudgeRoundOpening(m, d);
        Run(hooks.SelectRoundOpening, m);
        Redraw(m);
    }
    if (ValidItem(m.SelectedPolygonOpening)) {
        EraseDrawingImage(m);
        NudgePolygonOpening(m, d);
        Run(hooks.SelectPolygonOpening, m);
        Redraw(m);
    }
    if (ValidItem(m.SelectedReinforcement)) {
        EraseDrawingImage(m);
        NudgeReinforcement(m, d);
        Run(hooks.SelectReinforcement, m);
        // Has to come before Redraw, so that the recalculation starts from anchors placed for the
        // moved reinforcement.
        RecomputeAnchorsAfterReinforcement(m);
        Redraw(m);
    }
}

}  // namespace

void NudgeSelectionLeft(DesignModel& m)
{
    Nudge(m, Direction::Left);
}

void NudgeSelectionRight(DesignModel& m)
{
    Nudge(m, Direction::Right);
}

void NudgeSelectionUp(DesignModel& m)
{
    Nudge(m, Direction::Up);
}

void NudgeSelectionDown(DesignModel& m)
{
    Nudge(m, Direction::Down);
}

void CancelMoveModes(DesignModel& m)
{
    m.ItemDragMode = 0;
    Run(ItemHooks().ResetMoveModeMenus, m);
    // A selection of 0 paints slot 0, which no item uses.
    auto slot = [](int k) { return std::clamp(k, 0, kItemSlots - 1); };
    // Each colour is reset through its selection index, so this has to happen before the index is
    // set to 0.
    m.OpeningColour[slot(m.SelectedRectOpening)] = m.ItemNormalColour;
    m.SelectedRectOpening = 0;
    m.OpeningColour[slot(m.SelectedRoundOpening)] = m.ItemNormalColour;
    m.SelectedRoundOpening = 0;
    m.OpeningColour[slot(m.SelectedPolygonOpening)] = m.ItemNormalColour;
    m.SelectedPolygonOpening = 0;
    m.ReinforcementColour[slot(m.SelectedReinforcement)] = m.OpeningPenColor;
    m.SelectedReinforcement = 0;
    Run(ItemHooks().EnableInputEdits, m);
    Redraw(m);
}

// The switches are held as floats: exactly 1 counts as on, every other value as off.
PanelEditorToggles PanelEditorTogglesOf(const DesignModel& m)
{
    PanelEditorToggles t;
    t.GableInTS = m.GableInTS == 1.0f;
    t.GableInVS = m.GableInVS == 1.0f;
    t.CornerReturnLeft = m.CornerReturnLeft == 1.0f;
    t.CornerReturnRight = m.CornerReturnRight == 1.0f;
    t.DetailBottom = m.DetailBottom == 1.0f;
    return t;
}
