#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/report_kit.h"
#include "report/report_drawing_frame.h"

// The steps that keep the numbers of one chain apart (see SeparateDimensionLabels): a second row,
// the row across the line, the numbers stuck on their own ticks, a crowded chain spread along its
// line.

namespace labels {

// A chain whose numbers run together, set beside short segments or over their own, takes them in
// two rows, each over its segment: one where it reads apart from the one before in the first row,
// else one text height further off on its side of the line, where no other line is as near to it
// as its own and that row stays out of the panel and the sections (`keepOut`), else across its
// line as far from it as it stood and clear of its end marks' ticks (`tickReach`), where no other
// line is as near and no overall line runs (below a long panel drawn small the next chain runs too
// close above the line for a row there).
// A number left in the first row on its own end marks' ticks, with no room beside either of them
// in that row, stands in the row across too, as a draughtsman sets a number too long for its
// segment: that row then spreads along as little as it takes for its numbers to read apart, each
// beside its segment.
void AlternateCrowdedChains(std::vector<DimensionLabel>& labels, double tickReach, const std::vector<DimensionLabel>& others,
                            const std::vector<ReportRect>& texts, const std::vector<ReportRect>& lines,
                            const std::vector<ReportRect>& titles, const PageBox* room, std::vector<PageBox>* pastTheRoom,
                            const std::vector<PageBox>& keepOut);

// How far off its line a number of a crowded chain in the row across it stands, `gap` off it at
// `box` along the line, where its own end marks' ticks reach `reach` into that row: where that
// leaves it by their ends, within a unit of them and reaching no further across them, with less
// than a unit to spare between them along its line, just clear of their reach, where that is no
// further off than a row and a unit, as near as an untied number reads as its line's
// (FarthestUntiedGap): the label pass lifts it by half units, which may step past the narrow room
// between them and the next line across. (A number that stands across its ticks further is the
// label pass's to move, as before.)
double GapClearOfOwnTicksEnds(const DimensionLabel& l, const ReportRect& box, double gap, double reach);

// How far a number of a crowded chain moves into the row across its line: as far from the line as
// it stood and clear of its end marks' ticks (`tickReach`), no further off than a number may stand
// and still read as the line's without a leader, moved as it may be by KeepLabelsClearOfLines;
// just clear of the reach of the ticks there (found among `lines`) where it would stand by their
// ends (see GapClearOfOwnTicksEnds). None where another line is as near to it there or an overall
// line runs through it.
std::optional<double> AcrossShift(const std::vector<DimensionLabel>& labels, const DimensionLabel& l, const ReportRect& box,
                                  double tickReach, const std::vector<DimensionLabel>& others,
                                  const std::vector<ReportRect>& lines);

// Whether a number of a crowded chain may stand at `across`, in the row across its line: no
// other line as near to it there and no overall line through it.
bool AcrossServes(const std::vector<DimensionLabel>& labels, const DimensionLabel& l, const ReportRect& across,
                  const std::vector<DimensionLabel>& others);

// Whether a number of a chain at `box` stands on the number of another dimension: one of `others`
// that is not of `labels`, within half a row.
bool OnAnotherDimensionsNumber(const std::vector<DimensionLabel>& labels, const std::vector<DimensionLabel>& others,
                               const ReportRect& box, bool readsAcross, double row);

// Whether a number of a chain at `box` stands in one of `keepOut` (the panel, the sections) that
// its segment lies a unit clear of: there it reads as a dimension of what is drawn there.
bool InKeptOut(const DimensionLabel& l, const ReportRect& box, const std::vector<PageBox>& keepOut);

// The numbers of a crowded chain's first row that stand on their own end marks' ticks, where
// those reach into the row, or within a unit of another dimension line's end mark's tick (the
// lower fixings' line's ticks reach down towards the openings' chain's row), with no room beside
// either tick there clear of the ticks and of the row's other numbers (and, for the pins', of the
// page's other texts), take the row across
// (`acrossRow`, in the order of their segments) with its numbers, which then spread along it as
// little as it takes to read apart; where one would stand
// too far beside its segment, or the row across does not serve it, all stay as they stood. A
// number that keeps to its side of the line (the pins') takes the second row there instead, tied
// straight across, where that row is free and clear of the page's other texts and lines (`texts`,
// `lines`, where known: with them the ticks' reach across the line is known too); where its side
// has no room, the place across its line just clear of the ticks, over its segment; else the
// place just clear of the ticks on its side where only a title of the drawing (`titles`) is in
// the way; where only the edge of the drawing's `room` is, that place goes to `pastTheRoom`.
void SetStuckNumbersAcross(std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain,
                           const std::vector<size_t>& firstRow, std::vector<size_t> acrossRow, double tickReach,
                           const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                           const std::vector<ReportRect>& lines, const std::vector<ReportRect>& titles,
                           const PageBox* room, std::vector<PageBox>* pastTheRoom);

// Sets number `k`, moved across its line by `shift`, into its chain's row across it (`acrossRow`)
// and spreads that row as little as it takes for its numbers to read apart: where each stays
// within two rows beside its segment, the row across serves it there and it stands on no number
// of another dimension. Else nothing moves. One set further beside its segment than half a row is
// tied to it by a leader. One the spread brings to the ends of its own end marks' ticks (among
// `lines`) stands just clear of their reach, as one set there into the row does (see
// GapClearOfOwnTicksEnds), where the row serves it there: where it stood it had the room between
// them.
bool SpreadAcrossRow(std::vector<DimensionLabel>& labels, std::vector<size_t> acrossRow, size_t k, double shift,
                     const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& lines);

// Whether a number of the chain set into its second row over its segment cannot be tied to it
// straight across: another number of the chain stands between it and its line where its leader
// would run (see KeepLabelsClearOfLines), as over a short segment beside a longer one whose
// number stays in the first row and covers it.
bool SecondRowUntied(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain, bool readsAcross,
                     const std::vector<ReportRect>& texts, const std::vector<ReportRect>& lines);

// A chain whose numbers still run together in their rows, however they alternate, takes them all
// in its first row again, in the order of their segments, spread along its line as little as it
// takes for each to read apart from the next: those pressed together move apart about their
// segments' middles, past the chain's ends where they must, each within a leader's reach of its
// segment where its row allows (see SpreadAlong). A number that then stands beside its
// segment is tied to it by a leader from the edge that faces the line (see KeepLabelsClearOfLines),
// so that no leader runs through another number of the row. The pins' chain above the panel,
// whose numbers keep to their side of its line, takes one row so where they run together or one
// in its second row cannot be tied to its segment, within the chain's ends; where the leaders of
// that row do not read, a run of its numbers takes a second row there (see SpreadInTwoRows). A
// chain whose numbers ask for it (DimensionLabel::spreadsPastEnds: the openings' x edges', and a
// split heights chain on the turned drawing, which read in no other way) spreads in both its rows,
// crowded or not, past either end as far as its rows are free of the page's other texts and lines
// (within the drawing's room).
void SpreadCrowdedChains(std::vector<DimensionLabel>& labels, const std::vector<std::pair<double, double>>& firstPlaces,
                         double tickReach, const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                         const std::vector<ReportRect>& lines);

}  // namespace labels
