#pragma once

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "platform/controls.h"

// The bottom places anchored as the user picks them in the anchor panel, left and right by their
// types; with `cornerPlate` the corner plate is switched on and its middle place takes the left type.
inline void SetBottomFixings(bool cornerPlate, int leftType, int rightType)
{
    if (cornerPlate) {
        Form02_Anker->ChB_Eckplatte->SetCheckedAndClick(true);
        Form5->LoadCornerPlateDialog();
        Form5->CB_VerankTypMitteUn->SetItemIndex(leftType - 1);
        Form5->CB_VerankTypMitteUnChange();
        Form5->FormClose();
    }
    Form02_Anker->CB_VerankerungstypLiUn->SetItemIndex(leftType - 1);
    Form02_Anker->CB_VerankerungstypReUn->SetItemIndex(rightType - 1);
    Form02_Anker->CB_VerankerungstypLiUnChange();
    Form02_Anker->CB_VerankerungstypReUnChange();
}
