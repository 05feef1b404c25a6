#pragma once

struct DesignModel;

// The four kinds of items of the panel editor. Each kind holds up to ten items in slots 1..10 of
// its parallel arrays; slot 0 holds no item.
enum class ItemKind
{
    RectOpening = 1,
    RoundOpening = 2,
    PolygonOpening = 3,
    Reinforcement = 4,
};

// An arc from `start` to `end` degrees is a whole circle when it spans at least 360 degrees.
bool IsFullCircle(float start, float end);

// Removes item `item` (1..count) of a kind: the items after it move down one slot with all their
// values (a round opening also with its polylines), the count drops by one, and every remaining
// item's dimension flags follow its own show flag. A selection of the removed item is ended, a
// selection above it follows its item.
void RemoveItem(DesignModel& m, ItemKind kind, int item);

// The dimension flags of every item of the kind become 1.0 where its show flag is 1.0, else 0.0.
void RederiveDimensionFlags(DesignModel& m, ItemKind kind);

// The reset values of a kind before its first item is created: slots 0..11 of the rectangular
// openings and reinforcements, 1..11 of the round and polygonal openings (whose slot 0 holds the
// dialogs' templates), depths from the current Vors and Damm.
void ResetItemRecords(DesignModel& m, ItemKind kind);

// The facing layer changed from `oldThickness` to m.Vors: an opening or recess whose depth was
// the old thickness reaches through the new one as it did through the old; a shallower recess
// keeps its depth, as long as it still fits into the layer from its position.
void OpeningDepthsFollowFacing(DesignModel& m, float oldThickness);

// Spreads ShowDimensions onto the show flags of the geometry controls and onto the dimension flags
// of every item whose own show flag is 1.0. It does not redraw.
void ApplyShowDimensionsToItems(DesignModel& m);

// The dimension and show flags of the free slots (count + 1 .. 11) of every kind that has items
// become 0.0, so that no edit of a free slot is shown.
void ClearFreeSlotFlags(DesignModel& m);
