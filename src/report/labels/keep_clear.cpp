// The order of the steps that keep a drawing's numbers clear of its lines, texts and symbols.

#include "report/labels/label_engine.h"
#include "report/labels/label_pass.h"
#include "report/labels/placement_steps.h"

namespace labels {

PlacedNumbers KeepLabelsClearOfLines(const LabelPage& page, bool overview)
{
    LabelPass pass(page);
    SettleEach(pass);
    ExchangeBlockedPlaces(pass);
    LookCloser(pass, 1.0);
    LookTurned(pass, 1.0);
    LookFurther(pass);
    LookCloser(pass, 2.0);
    LookTurned(pass, 2.0);
    MakeWay(pass);
    TieTheRest(pass);
    ApartFromTwins(pass);
    FollowSecondLines(pass);
    PlacedNumbers placed;
    OpeningChainsUnread(pass, placed.openingChainUnread);
    if (overview) {
        OverallHeightLineShort(pass, placed.overallHeightLineShort);
        TopFixingNumbersUnplaced(pass, placed.topFixingUnplaced);
    }
    return placed;
}

}  // namespace labels
