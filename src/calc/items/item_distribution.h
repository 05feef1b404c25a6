#pragma once

struct DesignModel;

// Placing new items: the even placement of the count dialog, the spacing of the item dialogs'
// fill-in mode and the depth rules of the item dialogs. Sizes and positions in cm.

// Places the kind's count of items (slots 1..count) evenly over the element with default sizes and
// then shows every item in the editor's boxes. Round openings are polygonised afterwards.
void DistributeRectOpenings(DesignModel& m);
void DistributeRoundOpenings(DesignModel& m);
void DistributePolygonOpenings(DesignModel& m);
void DistributeReinforcements(DesignModel& m);

// The count dialog's placement of the kind named by ItemKindToAdd (1..4), when its count is above 0.
void DistributeItemsOfKindToAdd(DesignModel& m);

// The gap between the items of the fill-in mode: N items of `size` from `firstX` on, the last one
// ending 20 cm before Lges. 0 for a single item.
float FillInGap(const DesignModel& m, int count, float size, float firstX);

// One row of fill-in values of a rectangular opening or reinforcement (dialog edits in cm).
struct RectFillIn
{
    float Y = 0.0f;
    float X = 0.0f;
    float Height = 0.0f;
    float Length = 0.0f;
    float Lage = 0.0f;
    float Dicke = 0.0f;
};

// The fill-in of the RectOpeningCount openings (or ReinforcementCount reinforcements): the same
// size, y and depth for all, the first at X, the others spaced by the gap. Refused (false, nothing
// stored) when the gap is negative, since the items would then overlap or end outside.
bool FillInRectOpenings(DesignModel& m, const RectFillIn& v);
bool FillInReinforcements(DesignModel& m, const RectFillIn& v);

struct RoundFillIn
{
    float Y = 0.0f;
    float X = 0.0f;
    float Diameter = 0.0f;
    float StartAngle = 0.0f;
    float EndAngle = 0.0f;
    float Lage = 0.0f;
    float Dicke = 0.0f;
};
bool FillInRoundOpenings(DesignModel& m, const RoundFillIn& v);

// The fill-in of the polygonal openings: reference point x of the first, y and depth of all; the
// others stand at the count dialog's spacing. The points are set by the caller.
void FillInPolygonOpenings(DesignModel& m, float firstX, float y, float lage, float dicke);

// RoundOpeningFullCircle[k] from the angles: 1 when ARE - ARA is at least 360.
void ApplyFullCircleRule(DesignModel& m, int k);

// Depth rules of the opening dialogs (rectangular and round openings): a position below the inner
// face of the facing layer and the extent that fills the rest; an extent that ends at that face at
// the latest.
struct Depth
{
    float Lage = 0.0f;
    float Dicke = 0.0f;
};
Depth OpeningDepthFromLage(const DesignModel& m, float lage);
float OpeningDickeWithin(const DesignModel& m, float lage, float dicke);

// Depth rules of the reinforcement dialog: the position ends as a negative number, 0 or Vors; a
// negative position makes the thickness its amount.
Depth ReinforcementDepthFromLage(const DesignModel& m, float lage, float dicke);
float ReinforcementDickeOf(float lage, float dicke);
