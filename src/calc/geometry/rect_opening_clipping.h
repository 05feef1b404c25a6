#pragma once

#include "model/design_model.h"

// A rectangular opening is entered as a rectangle; in each layer it is the part of that rectangle
// that lies inside the layer. Per layer the opening keeps a drawing record of six points
// (0 bottom-left, 1 top-left, 2 intermediate top, 3 top-right, 4 bottom-right, 5 intermediate
// bottom; slot 6 spare) and six dimension marks (1..6; -1 leaves that dimension out of the
// dimension chains). The records live in the model's RectOpeningDrawRecords, block by block:
// facing x, facing y, load-bearing x, load-bearing y, facing marks, load-bearing marks.

using RectOpeningRecordBlock = float[kItemSlots][7];

inline RectOpeningRecordBlock& RectOpeningFacingX(DesignModel& m) { return m.RectOpeningDrawRecords[0]; }
inline RectOpeningRecordBlock& RectOpeningFacingY(DesignModel& m) { return m.RectOpeningDrawRecords[1]; }
inline RectOpeningRecordBlock& RectOpeningLoadBearingX(DesignModel& m) { return m.RectOpeningDrawRecords[2]; }
inline RectOpeningRecordBlock& RectOpeningLoadBearingY(DesignModel& m) { return m.RectOpeningDrawRecords[3]; }
inline RectOpeningRecordBlock& RectOpeningFacingDimMark(DesignModel& m) { return m.RectOpeningDrawRecords[4]; }
inline RectOpeningRecordBlock& RectOpeningLoadBearingDimMark(DesignModel& m) { return m.RectOpeningDrawRecords[5]; }

// Value of a dimension mark whose dimension is left out.
inline constexpr float kDimensionLeftOut = -1.0f;

// Sets both layer flags of opening n and both records, uncut.
void CheckRectOpeningInLoadBearingLayer(DesignModel& m, int n);

// Cuts of the current opening (number in ItemLoopIndex) at one edge of the facing layer. The side
// clips act only while the opening's facing flag is 1.
void ClipRectOpeningAtFacingLeftEdge(DesignModel& m);
void ClipRectOpeningAtFacingRightEdge(DesignModel& m);
void ClipRectOpeningAtFacingTopEdge(DesignModel& m);
void ClipRectOpeningAtBottomEdge(DesignModel& m);

// The same at the edges of the load-bearing layer (its corners in TSCornerCoords).
void ClipRectOpeningAtLoadBearingLeftEdge(DesignModel& m);
void ClipRectOpeningAtLoadBearingRightEdge(DesignModel& m);
void ClipRectOpeningAtLoadBearingTopEdge(DesignModel& m);

// The facing pass of the elevation drawing: resets the ten cut counters and, for every
// rectangular opening, clears both records' marks, sets both flags, checks the layers and clips
// the facing record at the left, right, top and bottom edges.
void ClipRectOpeningsToFacingLayer(DesignModel& m);

// The load-bearing pass, run once the drawing has set the load-bearing corners: for every
// rectangular opening whatever its flags, clears its load-bearing marks, clips at the left, right
// and top edges and cuts the record at the layer's bottom-left y.
void ClipRectOpeningsToLoadBearingLayer(DesignModel& m);
