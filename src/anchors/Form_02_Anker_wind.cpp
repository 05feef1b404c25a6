// The wind page of the anchor panel. Every change has the wind values recomputed at once; the
// elevation is not redrawn, since the wind does not change the drawing, but the results of the
// last calculation, worked out with the wind before, are no longer the position's.
#include "anchors/Form_02_Anker.h"

#include <initializer_list>

#include "anchors/panel_edit_commit.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/wind_loads.h"
#include "model/design_model.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "shell/Form_00_Haupt.h"

namespace {

// A wind value typed anew (the lists' choices are marked where they are wired).
void WindChanged(DesignModel& m)
{
    ComputeWindPressureCoefficients(m);
    MarkPositionNotCalculated(m);
}

}  // namespace

// Zone 1 offers only the inland profile, zones 2 and 3 also the coast, zone 4 also the islands.
void TForm02_Anker::FillTerrainCategoryList()
{
    // The list is rebuilt from WZon alone and no entry is selected here, so whoever calls this
    // sets the item index afterwards: FillWindLists from GelKat, CB_WindzoneSelect to the first
    // entry.
    const DesignModel& m = M();
    CB_GKategorie->Items.Clear();
    CB_GKategorie->Items.Add(QString::fromStdString(m.UiText[3279]));
    // Entries are only ever appended in the same order, so an index means the same category in
    // whichever zone offers it: zone 1 gets one entry, zone 2 two, zone 4 three.
    if (m.WZon == 2 || m.WZon == 3 || m.WZon == 4)
        CB_GKategorie->Items.Add(QString::fromStdString(m.UiText[3280]));
    if (m.WZon == 4)
        CB_GKategorie->Items.Add(QString::fromStdString(m.UiText[3281]));
}

// Brings the wind lists in line with the model. WindCB and BWLage are stored as the list index
// itself, WZon and GelKat as index + 1, hence the - 1 on selecting.
void TForm02_Anker::FillWindLists()
{
    const DesignModel& m = M();
    const auto slot = [&m](int n) { return QString::fromStdString(m.UiText[n]); };
    CB_Windlasten->Items.Clear();
    CB_Windlasten->Items.Add(slot(3273));
    CB_Windlasten->Items.Add(slot(3274));
    CB_Windlasten->SetItemIndex(m.WindCB);
    CB_Windzone->Items.Clear();
    for (int n = 3275; n <= 3278; ++n)
        CB_Windzone->Items.Add(slot(n));
    CB_Windzone->SetItemIndex(m.WZon - 1);
    // Must come before the category is selected: GelKat 3 in zone 4 is index 2, which exists only
    // once the three entries are in.
    FillTerrainCategoryList();
    CB_GKategorie->SetItemIndex(m.GelKat - 1);
    CB_Bauwerkstandort->Items.Clear();
    CB_Bauwerkstandort->Items.Add(slot(3282));
    CB_Bauwerkstandort->Items.Add(slot(3283));
    CB_Bauwerkstandort->SetItemIndex(m.BWLage);
}

// Switches between wind worked out from the site and building inputs (index 0) and the typed
// pressure and suction; the two groups of inputs are enabled in opposition.
void TForm02_Anker::CB_WindlastenSelect()
{
    DesignModel& m = M();
    m.WindCB = CB_Windlasten->ItemIndex();
    const bool userDefined = m.WindCB != 0;
    // Enabled before the focus is requested below, because Qt gives no focus to a disabled widget.
    E_Winddruck->setEnabled(userDefined);
    E_Windsog->setEnabled(userDefined);
    if (userDefined && (!Form00_Haupt || Form00_Haupt->PositionLoaded == 0)) {
        E_Winddruck->setFocus(Qt::OtherFocusReason);
        E_Winddruck->SelectAll();
    }
    // The element type is spelled out because the list mixes combo boxes and edits, from which no
    // common pointer type would be deduced.
    for (QWidget* input : std::initializer_list<QWidget*>{CB_Windzone, CB_GKategorie, CB_Bauwerkstandort,
                                                          E_Bauwerkstandort, E_Bauwerkhoehe, CB_Seitenverhaeltniss,
                                                          CB_WandbereichDruck, CB_WandbereichSog})
        input->setEnabled(!userDefined);
    FocusSink();
    ComputeWindPressureCoefficients(m);
}

void TForm02_Anker::CB_WindzoneSelect()
{
    DesignModel& m = M();
    m.WZon = CB_Windzone->ItemIndex() + 1;
    FillTerrainCategoryList();
    // Category 1 is the one present in every zone. Going from zone 4 with category 3 to zone 1
    // would otherwise leave GelKat pointing at index 2 of a one-entry list. The reset happens even
    // when the new zone offers the old category too.
    m.GelKat = 1;
    CB_GKategorie->SetItemIndex(0);
    ComputeWindPressureCoefficients(m);
}

void TForm02_Anker::CB_GKategorieSelect()
{
    DesignModel& m = M();
    m.GelKat = CB_GKategorie->ItemIndex() + 1;
    ComputeWindPressureCoefficients(m);
}

void TForm02_Anker::CB_BauwerkstandortSelect()
{
    DesignModel& m = M();
    m.BWLage = CB_Bauwerkstandort->ItemIndex();
    const bool userDefined = m.BWLage != 0;
    // Only the box and its label are hidden for index 0; BWLageH keeps its value in the model.
    E_Bauwerkstandort->setVisible(userDefined);
    L_BauWO->setVisible(userDefined);
    if (userDefined)
        E_BauwerkstandortClick();
    ComputeWindPressureCoefficients(m);
    FocusSink();
}

// Also called by CB_BauwerkstandortSelect, so choosing a site that needs a value prepares the box
// just as a click does.
void TForm02_Anker::E_BauwerkstandortClick()
{
    E_Bauwerkstandort->setFocus(Qt::OtherFocusReason);
    E_Bauwerkstandort->SelectAll();
}

void TForm02_Anker::E_BauwerkstandortExit()
{
    DesignModel& m = M();
    // Any result but Changed ends here, so merely passing through the box leaves the last
    // calculation's results valid.
    if (CommitWindEdit(m, *E_Bauwerkstandort, m.BWLageH, 9999.0f, 0) != PanelCommit::Changed)
        return;
    WindChanged(m);
}

void TForm02_Anker::E_BauwerkhoeheClick()
{
    const DesignModel& m = M();
    // The text is written anew from GebHo first, so what gets selected is the stored height,
    // whatever the box held.
    E_Bauwerkhoehe->SetText(QString::fromStdString(FormatFixed(m.GebHo, m.NumberPrecision, m.NumberDigits)));
    E_Bauwerkhoehe->setFocus(Qt::MouseFocusReason);
    E_Bauwerkhoehe->SelectAll();
}

void TForm02_Anker::E_BauwerkhoeheExit()
{
    DesignModel& m = M();
    // A building has a height: 0 or below gives a velocity pressure that belongs to no building.
    if (CommitWindEdit(m, *E_Bauwerkhoehe, m.GebHo, 300.0f, m.NumberDigits, 0.0f) != PanelCommit::Changed)
        return;
    WindChanged(m);
}

void TForm02_Anker::CB_SeitenverhaeltnissSelect()
{
    DesignModel& m = M();
    m.SeiVer_hd = CB_Seitenverhaeltniss->ItemIndex() + 1;
    ComputeWindPressureCoefficients(m);
    FocusSink();
}

void TForm02_Anker::CB_WandbereichDruckSelect()
{
    DesignModel& m = M();
    // Pressure and suction each have their own wall area: index 0 here gives BereichD 1 and leaves
    // BereichS alone.
    m.BereichD = CB_WandbereichDruck->ItemIndex() + 1;
    ComputeWindPressureCoefficients(m);
    FocusSink();
}

void TForm02_Anker::CB_WandbereichSogSelect()
{
    DesignModel& m = M();
    m.BereichS = CB_WandbereichSog->ItemIndex() + 1;
    ComputeWindPressureCoefficients(m);
    FocusSink();
}

void TForm02_Anker::E_WinddruckClick()
{
    E_Winddruck->setFocus(Qt::MouseFocusReason);
    E_Winddruck->SelectAll();
}

void TForm02_Anker::E_WinddruckExit()
{
    DesignModel& m = M();
    // The typed pressure goes straight into Wdd with no finite limit passed. Unlike WindChanged,
    // this does not run the coefficients; it only marks the position as not calculated.
    if (CommitWindEdit(m, *E_Winddruck, m.Wdd, std::numeric_limits<float>::infinity(), m.NumberDigits) ==
        PanelCommit::Changed)
        MarkPositionNotCalculated(m);
}

void TForm02_Anker::E_WindsogClick()
{
    E_Windsog->setFocus(Qt::MouseFocusReason);
    E_Windsog->SelectAll();
}

void TForm02_Anker::E_WindsogExit()
{
    DesignModel& m = M();
    // Same rule as for the pressure, applied to Wsd.
    if (CommitWindEdit(m, *E_Windsog, m.Wsd, std::numeric_limits<float>::infinity(), m.NumberDigits) ==
        PanelCommit::Changed)
        MarkPositionNotCalculated(m);
}
