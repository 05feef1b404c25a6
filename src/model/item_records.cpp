/*
 * Keeps the parallel item arrays of the four kinds consistent when items are removed, reset or
 * shown and when the facing layer changes. Small helpers map a kind to its count, selection and
 * arrays, so the public functions share one logic for all kinds. An item's own show flag is the
 * source, and its dimension flags are derived from it. Loops over used items limit the stored
 * count to kMaxItems first, so a count out of range cannot lead past the arrays.
 */
#include "model/item_records.h"

#include <algorithm>
#include <iterator>

#include "model/design_model.h"

namespace {

// Flags are stored as floats and compared with == 1.0f, so they have to be exactly 1 or 0.
float Flag(bool on)
{
    return on ? 1.0f : 0.0f;
}

// Returns a reference, through which RemoveItem writes the new count. The last return serves
// Reinforcement.
int& CountOf(DesignModel& m, ItemKind kind)
{
    switch (kind) {
    case ItemKind::RectOpening: return m.RectOpeningCount;
    case ItemKind::RoundOpening: return m.RoundOpeningCount;
    case ItemKind::PolygonOpening: return m.PolygonOpeningCount;
    case ItemKind::Reinforcement: break;
    }
    return m.ReinforcementCount;
}

// 0 means that no item of the kind is selected.
int& SelectionOf(DesignModel& m, ItemKind kind)
{
    switch (kind) {
    case ItemKind::RectOpening: return m.SelectedRectOpening;
    case ItemKind::RoundOpening: return m.SelectedRoundOpening;
    case ItemKind::PolygonOpening: return m.SelectedPolygonOpening;
    case ItemKind::Reinforcement: break;
    }
    return m.SelectedReinforcement;
}

// Copies the item's own values (not its in-layer flags, which every redraw recomputes) from slot
// `from` to slot `to`.
void CopyItem(DesignModel& m, ItemKind kind, int from, int to)
{
    switch (kind) {
    case ItemKind::RectOpening:
        // The list holds pointers to the model's own arrays, so the assignment changes the model.
        // A new per-item value has to be added to this function, or it stays behind in the old
        // slot when items move down.
        for (float* a : {m.AX, m.AY, m.AL, m.AH, m.AShowDims, m.ALage, m.ADicke})
            a[to] = a[from];
        break;
    case ItemKind::RoundOpening:
        for (float* a : {m.ARX, m.ARY, m.ARD, m.ARA, m.ARE, m.ARShowDims, m.ARLage, m.ARDicke})
            a[to] = a[from];
        m.RoundOpeningFullCircle[to] = m.RoundOpeningFullCircle[from];
        m.RoundOpeningCutStart[to] = m.RoundOpeningCutStart[from];
        m.RoundOpeningCutEnd[to] = m.RoundOpeningCutEnd[from];
        m.RoundOpeningClosingPoints[to] = m.RoundOpeningClosingPoints[from];
        m.RoundOpeningCutPieces[to] = m.RoundOpeningCutPieces[from];
        m.RoundOpeningCutArcs[to] = m.RoundOpeningCutArcs[from];
        // A partial arc keeps the polylines of its last edit until it is edited again: they move
        // with it, or the arc would be drawn and weighed with its predecessor's outline.
        std::copy(std::begin(m.RoundOpeningFacingX[from]), std::end(m.RoundOpeningFacingX[from]), m.RoundOpeningFacingX[to]);
        std::copy(std::begin(m.RoundOpeningFacingY[from]), std::end(m.RoundOpeningFacingY[from]), m.RoundOpeningFacingY[to]);
        std::copy(std::begin(m.RoundOpeningLoadBearingX[from]), std::end(m.RoundOpeningLoadBearingX[from]),
                  m.RoundOpeningLoadBearingX[to]);
        std::copy(std::begin(m.RoundOpeningLoadBearingY[from]), std::end(m.RoundOpeningLoadBearingY[from]),
                  m.RoundOpeningLoadBearingY[to]);
        break;
    case ItemKind::PolygonOpening: {
        m.APX[to] = m.APX[from];
        m.APY[to] = m.APY[from];
        m.PolygonPointCount[to] = m.PolygonPointCount[from];
        // Only the loop is limited; the count above is copied as it stands. Points past the count
        // keep the values of the slot's previous item: after 4 points move into a slot that had 6,
        // points 5 and 6 are leftovers that the count excludes.
        const int points = std::clamp(m.PolygonPointCount[from], 0, kPolygonPointSlots - 2);
        for (int j = 1; j <= points; ++j) {
            m.PolygonPointX[to][j] = m.PolygonPointX[from][j];
            m.PolygonPointY[to][j] = m.PolygonPointY[from][j];
        }
        m.APShowDims[to] = m.APShowDims[from];
        m.APLage[to] = m.APLage[from];
        m.APDicke[to] = m.APDicke[from];
        break;
    }
    case ItemKind::Reinforcement:
        for (float* a : {m.VerX, m.VerY, m.VerL, m.VerH, m.VerShowDims, m.VerLage, m.VerDicke})
            a[to] = a[from];
        break;
    }
}

// Writes the flags of the single dimensions, which differ by kind, and leaves the item's own show
// flag alone.
void SetDimensionFlags(DesignModel& m, ItemKind kind, int k, float value)
{
    switch (kind) {
    case ItemKind::RectOpening:
        m.AXShow[k] = m.AYShow[k] = m.AHShow[k] = m.ALShow[k] = value;
        break;
    case ItemKind::RoundOpening:
        m.ARXShow[k] = m.ARYShow[k] = m.ARDShow[k] = value;
        break;
    case ItemKind::PolygonOpening:
        m.APXShow[k] = m.APYShow[k] = value;
        break;
    case ItemKind::Reinforcement:
        m.VerXShow[k] = m.VerYShow[k] = m.VerHShow[k] = m.VerLShow[k] = value;
        break;
    }
}

float ShowFlag(const DesignModel& m, ItemKind kind, int k)
{
    switch (kind) {
    case ItemKind::RectOpening: return m.AShowDims[k];
    case ItemKind::RoundOpening: return m.ARShowDims[k];
    case ItemKind::PolygonOpening: return m.APShowDims[k];
    case ItemKind::Reinforcement: break;
    }
    return m.VerShowDims[k];
}

void SetShowFlag(DesignModel& m, ItemKind kind, int k, float value)
{
    switch (kind) {
    case ItemKind::RectOpening: m.AShowDims[k] = value; break;
    case ItemKind::RoundOpening: m.ARShowDims[k] = value; break;
    case ItemKind::PolygonOpening: m.APShowDims[k] = value; break;
    case ItemKind::Reinforcement: m.VerShowDims[k] = value; break;
    }
}

constexpr ItemKind kAllKinds[] = {ItemKind::RectOpening, ItemKind::RoundOpening, ItemKind::PolygonOpening,
                                  ItemKind::Reinforcement};

}  // namespace

bool IsFullCircle(float start, float end)
{
    // 90 to 450 is a full circle, 0 to 359 is not. An end below the start gives a negative span
    // and so counts as an arc.
    return end - start >= 360.0f;
}

void RemoveItem(DesignModel& m, ItemKind kind, int item)
{
    int& count = CountOf(m, kind);
    const int used = std::clamp(count, 0, kMaxItems);
    if (item < 1 || item > used)
        return;
    // Runs upwards so that each slot is read before it is overwritten. Removing item 2 of 4 copies
    // 3 to 2 and then 4 to 3; slot 4 keeps its old values but lies beyond the new count.
    for (int k = item; k < used; ++k)
        CopyItem(m, kind, k + 1, k);
    // Stored before the flags are derived, because RederiveDimensionFlags reads the count again.
    // CopyItem does not move the dimension flags, so until then they still describe the slots'
    // previous items.
    count = used - 1;
    RederiveDimensionFlags(m, kind);

    // With item 2 removed, a selection of 3 becomes 2 and a selection of 1 stays.
    int& selected = SelectionOf(m, kind);
    if (selected == item)
        selected = 0;
    else if (selected > item)
        --selected;
}

void RederiveDimensionFlags(DesignModel& m, ItemKind kind)
{
    const int used = std::clamp(CountOf(m, kind), 0, kMaxItems);
    for (int k = 1; k <= used; ++k)
        SetDimensionFlags(m, kind, k, Flag(ShowFlag(m, kind, k) == 1.0f));
}

void OpeningDepthsFollowFacing(DesignModel& m, float oldThickness)
{
    // A commit of the same thickness (a loaded position replayed) leaves the depths as stored.
    if (oldThickness == m.Vors)
        return;
    // The counts are copies, but position and depth point into the model, so writing a depth
    // changes the item itself. Reinforcements are not in the table and keep their values.
    const struct
    {
        int32_t count;
        float* position;
        float* depth;
    } kinds[] = {{m.RectOpeningCount, m.ALage, m.ADicke},
                 {m.RoundOpeningCount, m.ARLage, m.ARDicke},
                 {m.PolygonOpeningCount, m.APLage, m.APDicke}};
    for (const auto& kind : kinds) {
        const int used = std::clamp(kind.count, 0, kMaxItems);
        for (int k = 1; k <= used; ++k) {
            float& depth = kind.depth[k];
            // The exact comparison finds depths that were copied from the thickness, as
            // ResetItemRecords does. From 8 to 6, a depth of 8 becomes 6, a recess at position 2
            // with depth 5 is cut to 4, and one at 1 with depth 3 stays.
            if (depth == oldThickness)
                depth = m.Vors;
            else if (kind.position[k] < m.Vors && kind.position[k] + depth > m.Vors)
                depth = m.Vors - kind.position[k];
        }
    }
}

void ResetItemRecords(DesignModel& m, ItemKind kind)
{
    // Vors and Damm must already hold their new values, as the depths are copied from them. The
    // item count is not touched here.
    switch (kind) {
    case ItemKind::RectOpening:
        for (int k = 0; k < kItemSlots; ++k) {
            m.AX[k] = m.AY[k] = m.AL[k] = m.AH[k] = 0.0f;
            m.ALage[k] = 0.0f;
            m.ADicke[k] = m.Vors;
            SetDimensionFlags(m, kind, k, 1.0f);
            m.AShowDims[k] = 1.0f;
            m.RectOpeningInFacing[k] = m.RectOpeningInLoadBearing[k] = 1;
        }
        break;
    case ItemKind::RoundOpening:
        for (int k = 1; k < kItemSlots; ++k) {
            m.ARX[k] = m.ARY[k] = m.ARD[k] = 0.0f;
            m.ARLage[k] = 0.0f;
            m.ARDicke[k] = m.Vors;
            SetDimensionFlags(m, kind, k, 1.0f);
            m.ARShowDims[k] = 1.0f;
            m.RoundOpeningInFacing[k] = m.RoundOpeningInLoadBearing[k] = 1;
        }
        break;
    case ItemKind::PolygonOpening:
        for (int k = 1; k < kItemSlots; ++k) {
            m.APX[k] = m.APY[k] = 0.0f;
            m.APLage[k] = 0.0f;
            m.APDicke[k] = m.Vors;
            SetDimensionFlags(m, kind, k, 1.0f);
            m.APShowDims[k] = 1.0f;
            m.PolygonOpeningInFacing[k] = m.PolygonOpeningInLoadBearing[k] = 1;
            for (int j = 0; j < kItemSlots; ++j)
                m.PolygonPointX[k][j] = m.PolygonPointY[k][j] = 0.0f;
        }
        break;
    case ItemKind::Reinforcement:
        for (int k = 0; k < kItemSlots; ++k) {
            m.VerX[k] = m.VerY[k] = m.VerL[k] = m.VerH[k] = 0.0f;
            // A reinforcement starts where the facing layer ends and takes half of Damm: with Vors
            // 8 and Damm 12 it gets position 8 and thickness 6.
            m.VerLage[k] = m.Vors;
            m.VerDicke[k] = m.Damm / 2.0f;
            SetDimensionFlags(m, kind, k, 1.0f);
            m.VerShowDims[k] = 1.0f;
        }
        break;
    }
}

void ApplyShowDimensionsToItems(DesignModel& m)
{
    // The controls get the setting as it stands, the items below get it reduced to exactly 1 or 0.
    std::fill(std::begin(m.GeometryDim), std::end(m.GeometryDim), m.ShowItemDimensions);
    const float value = Flag(m.ShowItemDimensions != 0);
    for (ItemKind kind : kAllKinds) {
        const int used = std::clamp(CountOf(m, kind), 0, kMaxItems);
        // Items whose own show flag is off are passed over, so switching the dimensions on does
        // not reveal them.
        for (int k = 1; k <= used; ++k)
            if (ShowFlag(m, kind, k) == 1.0f)
                SetDimensionFlags(m, kind, k, value);
    }
}

void ClearFreeSlotFlags(DesignModel& m)
{
    for (ItemKind kind : kAllKinds) {
        const int count = CountOf(m, kind);
        // A kind without items keeps its flags, so the values set by ResetItemRecords survive for
        // its first item.
        if (count <= 0)
            continue;
        // With 3 items this clears slots 4 to 11; with a count of 10 or more only slot 11 is left
        // to clear.
        for (int k = std::min(count, kMaxItems) + 1; k < kItemSlots; ++k) {
            SetDimensionFlags(m, kind, k, 0.0f);
            // Cleared as well, because RederiveDimensionFlags would otherwise switch the dimension
            // flags on again once the slot counts as used.
            SetShowFlag(m, kind, k, 0.0f);
        }
    }
}
