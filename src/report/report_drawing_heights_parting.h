#pragma once

#include <functional>
#include <vector>

// Which openings' heights stand on which of the two split heights chains, parted by where their
// numbers crowd.
//
// A heights chain crowds where edges of different openings lie close: every two such edges leave
// a short segment whose number wants far more room than the segment has, and a cluster of them
// pushes its numbers along the line until their leaders run along it or cross. Each chain holds
// only the edges of its own openings, so two openings whose edges lie close, put on different
// chains, leave neither chain the short segment between them. The halves and the parting by the
// numbers' length part the openings by their place along the panel; this one parts them by their
// edges, whichever side of the panel they stand.

namespace heights_parting {

// One opening of the panel: its bottom and top (cm) and whether the halves put it on the right.
struct Opening
{
    float bottom = 0.0f, top = 0.0f;
    bool rightInHalves = false;
};

// How long a segment's number is on the page (page units), for a segment of that length (cm);
// negative where the segment draws no number (it reads as no length).
using NumberLength = std::function<double(float)>;

// For each of `openings` whether it goes on the right chain: the parting whose worst run of
// segments on either chain lacks the least room for its numbers in two rows, on the drawing's
// scale `scale` (page units per cm), each chain running from the foot to `height`; of partings
// about as good, the one with the fewer openings off their halves' side. Empty where none lacks
// less than the halves, or where there are more openings than are worth trying every parting of.
std::vector<bool> PartByClusters(const std::vector<Opening>& openings, float height, float scale,
                                 const NumberLength& numberLength);

}  // namespace heights_parting
