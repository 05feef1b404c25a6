#pragma once

#include "report/labels/label_pass.h"

// The steps of the pass that keeps the numbers clear of the page (see KeepLabelsClearOfLines for
// their order). Each step settles the labels that have no place yet through the one search
// (SettleLabel), with a wider reach, a smaller clearance, another reading direction, or others
// making way.

namespace labels {

// Every label settles where it stands or in the nearest clear place, in drawing order.
void SettleEach(LabelPass& pass);

// A label that found no clear place, where one would have been clear but for labels moved before
// it, goes first: those labels go back to where they first stood, without their leaders, the
// label takes the nearest place then clear, and they settle again round it (a number between a
// chain and another dimension's end mark, whose only clear place a neighbour with other places
// had taken). One that found none whatever moved stays where it stands.
// A label sent back to make room settles again after the one it blocked; where it then finds no
// place but for labels moved before it, those go back for it in turn, each label once, so that the
// rounds end: on an openings' chain with two short segments a segment apart, the first one's
// number, set past its segment's far end, had taken the place before the second one's, whose
// number, sent back to free the next number's leader, needed it, and stayed on its own ticks.
// Rounds that leave as many labels without a place as before, those that gave way now, are
// undone: they stand where they had settled, and the others look further (a section's "hx=" gave
// its place beside the overall line to a "15,0" tied there by a long leader, and found none
// itself).
void ExchangeBlockedPlaces(LabelPass& pass);

// A mark's number that found no place a unit clear of the lines looks again half a unit clear,
// within the reach it looked in (`widen`): on a small panel the anchors' stirrups run on either
// side of the centre of gravity a little less than its number's length and a unit either end
// apart, and its number stayed where it was set, across them.
void LookCloser(LabelPass& pass, double widen);

// One that found none so either turns a quarter to read along its mark's other arm, and stands as
// the numbers of a cross are set, just off that arm past the centre on the side it stood, a unit
// clear of the lines or else half a unit: across the stirrups of a small panel its length finds no
// room between two of them, its height does. Where it finds no place so it stands as it stood.
void LookTurned(LabelPass& pass, double widen);

// One that still found none looks again twice as far off its place, tied back by its leader, which
// may then run to the very end of its segment. One set beside an end of its segment that still
// found none looks beside the other end, its place mirrored along the line: on a low panel the
// number of a fixing's short distance to the edge, set beyond the fixing, stands among the
// anchor's lines where the far side of the edge is clear.
void LookFurther(LabelPass& pass);

// Last, a number that found no place at all, where the numbers nearby leave it none, takes its
// place first: those about it step out of the way, those moved along, off their first places, go
// back there, and all settle again round it. Where it finds none so, or one of them then finds
// none, all stand as they stood. (Two fixings' short distances to the top edge, their lines too
// close for a number between them, both numbers set below their ends: the second one's "15,0",
// moved a little along, took the only place below the first one's ring, and that one stayed on
// the ring and the opening's edge beside it. A fixing's short distance to the top edge, beside a
// round opening between the panel's end and the anchor, found its only place below the opening
// taken by the fixings' line's "85,0", which stood clear where it was set, and stayed on the
// opening: that number now moves past the fixing for it, tied back by its leader.) A spread number
// is left as it stands.
void MakeWay(LabelPass& pass);

// A spread number that found no clear place stays where it stands, tied to its segment all the
// same where its leader is short and runs clear of the other texts and leaders: untied, off its
// segment, it would read as no segment's.
void TieTheRest(LabelPass& pass);

// Last, a number that stands untied beside its segment where another segment of its value runs
// nearer across, within a short reach past its end, finds a place where it reads as its own: the
// other's number may stand further off it, and then both read as the other's.
void ApartFromTwins(LabelPass& pass);

// Last of the moves, the second line of a number of two lines (the centre of gravity's) follows its
// first line to where it stands: the two were weighed as one box throughout, so that they stay one
// label, a line apart and starting together (they had moved each on its own, and on the turned
// drawing of a 600 x 300 panel with three openings stood 0,4 units apart and 4 staggered).
void FollowSecondLines(LabelPass& pass);

// A number of an openings' chain that found no clear place stands on a line or another text; one
// left off its segment and untied, or untied further off its line than a row and a unit, reads as
// no segment's, and one left nearer another dimension
// line along it than its own (the overall height line beyond a crowded chain's spread row) reads
// as that line's. `unread` says of which chain (the x edges' [0], the heights' [1], the heights'
// on the right [2]) a number does not read: the drawing is drawn again with the heights' one chain
// split in two, or with that chain given way to the note on the openings' table. A chain whose
// numbers all read is drawn, in as many rows and with as many leaders as the steps before gave it.
void OpeningChainsUnread(LabelPass& pass, bool unread[3]);

// A number of a height chain beside the panel left between its line and the overall height line
// beyond it, nearer that line than its own, reads as a number of the overall height: a crowded
// chain's number spread into the row clear of its end marks' ticks, where the two lines run closer
// than two such rows. How far the overall height line on each side (0 left, 1 right) lacks for the
// number to stand two units nearer its own line: the overview is drawn again with it moved out.
void OverallHeightLineShort(LabelPass& pass, float lacks[2]);

// Whether the number of a top fixing's distance to the top edge (the corner fixing's [0], left
// [1], right [2]) found no clear place: the overview is drawn again with it beyond the top edge.
void TopFixingNumbersUnplaced(const LabelPass& pass, bool unplaced[3]);

}  // namespace labels
