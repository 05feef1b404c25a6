#include "report/report_drawing_remedies.h"

#include <algorithm>

OpeningChainRemedies::OpeningChainRemedies(ReportDrawingState& drawing, bool rotated) : d_(drawing), rotated_(rotated)
{
    const int at = rotated ? 1 : 0;
    std::fill(d_.OpeningChainAsNote[at], d_.OpeningChainAsNote[at] + 3, false);
    d_.OpeningHeightsSplit[at] = false;
    d_.OpeningHeightsParting[at] = HeightsParting::Halves;
    d_.OpeningEdgesSpread[at] = false;
    std::fill(d_.OpeningHeightsSpread[at], d_.OpeningHeightsSpread[at] + 2, false);
    // (the turned drawing has no rows of its own beyond the lines: it leaves the overview's)
    if (!rotated) {
        std::fill(d_.OpeningHeightsRowBeyond, d_.OpeningHeightsRowBeyond + 2, false);
        d_.Frame.OpeningEdgesSecondRow = d_.Frame.OpeningEdgesRowBelow = false;
    }
}

bool OpeningChainRemedies::PartingDidNotRead()
{
    const int at = rotated_ ? 1 : 0;
    HeightsParting& parting = d_.OpeningHeightsParting[at];
    bool* asNote = d_.OpeningChainAsNote[at];
    if (parting == HeightsParting::Halves)
        return false;
    for (const int chain : {1, 2}) {
        if (d_.OpeningChainUnread[chain] || asNote[chain]) {
            if (!PartOtherwise()) {
                // (a chain that had no remedy left but a parting does not read halved either: it
                // gives way at once, not after the halves are drawn once more in vain)
                parting = HeightsParting::Halves;
                for (const int side : {0, 1})
                    asNote[side + 1] = asNoteHalved_[side] || partingWasLast_[side];
            }
            return true;
        }
    }
    return false;
}

bool OpeningChainRemedies::PartOtherwise()
{
    const int at = rotated_ ? 1 : 0;
    const bool* mayRead = d_.OpeningHeightsPartingMayRead[at];
    bool* asNote = d_.OpeningChainAsNote[at];
    for (const int next : {0, 1}) {
        if (triedParting_[next] || !mayRead[next])
            continue;
        // (both chains drawn parted, one that gave way in halves too)
        if (d_.OpeningHeightsParting[at] == HeightsParting::Halves)
            std::copy(asNote + 1, asNote + 3, asNoteHalved_);
        d_.OpeningHeightsParting[at] = next == 0 ? HeightsParting::ByNumbers : HeightsParting::ByClusters;
        triedParting_[next] = true;
        std::fill(asNote + 1, asNote + 3, false);
        return true;
    }
    return false;
}

bool OpeningChainRemedies::TakeNext()
{
    // (the halves drawn again, a chain that did not read in them takes its next remedy, the note)
    if (PartingDidNotRead())
        return true;
    const int at = rotated_ ? 1 : 0;
    bool* asNote = d_.OpeningChainAsNote[at];
    bool& split = d_.OpeningHeightsSplit[at];
    bool* rowBeyond = d_.OpeningHeightsRowBeyond;
    bool* spreadHeights = d_.OpeningHeightsSpread[at];
    bool& spreadEdges = d_.OpeningEdgesSpread[at];
    bool& secondRow = d_.Frame.OpeningEdgesSecondRow;
    bool& rowBelow = d_.Frame.OpeningEdgesRowBelow;
    bool again = false;
    for (int chain = 0; chain < 3; ++chain) {
        if (!d_.OpeningChainUnread[chain] || asNote[chain])
            continue;
        const int side = chain - 1;
        if (chain == 1 && !split) {
            split = true;
        } else if (chain > 0 && split && !rotated_ && !rowBeyond[side]) {
            rowBeyond[side] = true;
        } else if (chain > 0 && split && rotated_ && !spreadHeights[side]) {
            spreadHeights[side] = true;
        } else if (chain > 0 && split && d_.OpeningHeightsParting[at] != HeightsParting::Halves) {
            // (parted for the other chain this time round: it is drawn parted first)
            partingWasLast_[side] = true;
        } else if (chain > 0 && split && PartOtherwise()) {
            // (both chains drawn parted otherwise)
            partingWasLast_[side] = true;
        } else if (chain == 0 && !rotated_ && !triedSecondRow_) {
            secondRow = triedSecondRow_ = true;
        } else if (chain == 0 && !rotated_ && !triedRowBelow_) {
            rowBelow = triedRowBelow_ = true;
        } else if (chain == 0 && !spreadEdges) {
            spreadEdges = true;
        } else {
            // (the x edges' that did not read in its second row either stands as it did
            // without it)
            if (chain == 0) {
                spreadEdges = false;
                if (!rotated_)
                    secondRow = rowBelow = false;
            }
            asNote[chain] = true;
        }
        again = true;
    }
    return again;
}
