#pragma once

#include "report/report_drawing_frame.h"

// What a chain of the openings that left a number unread on a drawing tries, one drawing after
// another, before it gives way to the note on the openings' table. Each drawing of a report starts
// afresh; each time the drawing left a number of a chain unread (ReportDrawingState's
// OpeningChainUnread) that chain takes its next remedy and the drawing is drawn again:
//  - the heights' one chain splits in two, one either side of the panel;
//  - on the overview, a split heights chain has the overall height line beyond it a row further
//    out, room for its numbers' row;
//  - on the turned drawing, a split heights chain spreads its numbers past its foot as well as
//    past its top (on the overview, where it has its row beyond, that read on no panel);
//  - on the overview, the x edges' chain has room for a second row from the fixings' line (the
//    drawing rises in its box, or shrinks where the box is too low), then a row more below it,
//    before the overall length line;
//  - the x edges' chain spreads its numbers along its line past its ends;
//  - a split heights chain has the openings parted between the two chains where the longer one's
//    numbers are shortest, not by halves, where that parting may read, both chains drawn (one
//    that gave way to the note in halves too); where one of the two does not read in it, the
//    openings part where the edges of different openings that lie close go to different chains,
//    where that parting may read; where one of the two does not read in that either, the halves
//    stand again, as they were, and the chain that tried the partings gives way to the note at
//    once (it did not read in them before);
//  - last, the chain gives way to the note; the x edges' without its second row's room and
//    unspread, as it stood before it did not read in them.
class OpeningChainRemedies
{
public:
    OpeningChainRemedies(ReportDrawingState& drawing, bool rotated);

    // Each chain that left a number unread and has not given way takes its next remedy. Returns
    // whether any did: the drawing is then drawn again.
    bool TakeNext();

private:
    ReportDrawingState& d_;
    const bool rotated_;
    // Whether the drawing drawn last had the split heights chains parted otherwise than by
    // halves, and left one of them unread or given way: the next parting is tried, or the halves
    // stand again. Returns whether it did.
    bool PartingDidNotRead();
    // Parts the split heights chains by the next parting that may read and was not tried. Returns
    // whether there was one.
    bool PartOtherwise();

    bool triedSecondRow_ = false, triedRowBelow_ = false;
    bool triedParting_[2] = {false, false};
    bool asNoteHalved_[2] = {false, false};
    // Whether the split heights chain left of the panel [0], right of it [1] did not read halved
    // with every remedy before the partings taken: it gives way where no parting reads.
    bool partingWasLast_[2] = {false, false};
};
