// The general page of the anchor panel: calculation system, wall thickness and distance, parapet on
// the shell, corner plate, concrete data and the parapet anchors; and the wiring of every handler.
#include "anchors/Form_02_Anker.h"

#include <QMenu>

#include <cmath>

#include "anchors/anchor_panel_hooks.h"
#include "anchors/panel_edit_commit.h"
#include "calc/calculation_messages.h"
#include "calc/form_access.h"
#include "calc/loads/calculation_driver.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/side_distances.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "model/item_records.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/memo.h"
#include "shell/Form_00_Haupt.h"
#include "shell/widget_form_access.h"
#include "model/text_language.h"

AnchorPanelHooks& PanelHooks()
{
    static AnchorPanelHooks hooks;
    return hooks;
}

namespace {

constexpr const char* kEditorForm = "Form1";

void Run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

std::string Fixed(const DesignModel& m, double value, int digitOffset)
{
    return FormatFixed(value, m.NumberPrecision, m.NumberDigits + digitOffset);
}

// The panel editor's geometry boxes show their values with the model's digits (this panel's
// layer thicknesses one fewer), whichever form took the input.
void ShowInEditor(const DesignModel& m, const char* control, float value)
{
    Forms().SetText(kEditorForm, control, Fixed(m, value, 0));
}

void RecomputeGeometry(DesignModel& m, int bracketMode, bool sleeves)
{
    ComputeElementOutline(m);
    if (sleeves)
        ComputeSleeveHeights(m);
    ComputeAnchorPositions(m);
    ComputeBracketGeometry(m, 1, bracketMode);
    ComputeBracketGeometry(m, 2, bracketMode);
}

// The gable button of the load-bearing layer on the panel editor, when the editor is there.
TSpeedButton* EditorGableButton()
{
    return qobject_cast<TSpeedButton*>(WidgetFormAccess::FindControl(kEditorForm, "SpBut_TS"));
}

const char* CornerPlateWarning(int language)
{
    return language == 1 ? "Attention! The calculation method has been changed to single-carrier."
                         : "Achtung! Die Berechnungsmethode ist auf Einfeldträger geändert worden.";
}

}  // namespace

void TForm02_Anker::WireHandlers()
{
    // A click into a numeric edit gives it the focus and selects its text, so that typing
    // replaces the value; leaving it commits.
    const auto exit = [](TEdit* edit, std::function<void()> handler) {
        edit->OnClick = [edit] {
            edit->setFocus(Qt::MouseFocusReason);
            edit->SelectAll();
        };
        edit->OnExit = std::move(handler);
    };
    exit(E_WandDicke, [this] { E_WandDickeExit(); });
    exit(E_Wandabstand, [this] { E_WandabstandExit(); });
    exit(E_Betonwichte, [this] { E_BetonwichteExit(); });
    exit(E_Eckabstand, [this] { E_EckabstandExit(); });
    exit(E_Lli_TQ, [this] { E_Lli_TQExit(); });
    exit(E_Lre_TQ, [this] { E_Lre_TQExit(); });
    exit(E_Bauwerkstandort, [this] { E_BauwerkstandortExit(); });
    exit(E_Winddruck, [this] { E_WinddruckExit(); });
    exit(E_Windsog, [this] { E_WindsogExit(); });
    exit(E_VXLiX, [this] { E_VXLiXExit(); });
    exit(E_VXReX, [this] { E_VXReXExit(); });
    exit(E_br1_Li, [this] { E_br1_LiExit(); });
    exit(E_br2_Re, [this] { E_br2_ReExit(); });
    exit(E_hx1_Li, [this] { E_hx1_LiExit(); });
    exit(E_hx2_Re, [this] { E_hx2_ReExit(); });
    exit(E_HulsL2Li, [this] { E_HulsL2LiExit(); });
    exit(E_HulsL2Re, [this] { E_HulsL2ReExit(); });
    exit(E_HulsHoLi, [this] { E_HulsHoLiExit(); });
    exit(E_HulsHoRe, [this] { E_HulsHoReExit(); });
    exit(E_HulsL3Li, [this] { E_HulsL3LiExit(); });
    exit(E_HulsL3Re, [this] { E_HulsL3ReExit(); });
    exit(E_HulsHuLi, [this] { E_HulsHuLiExit(); });
    exit(E_HulsHuRe, [this] { E_HulsHuReExit(); });
    exit(E_HulsHuLiZ, [this] { E_HulsHuLiZExit(); });
    exit(E_HulsHuReZ, [this] { E_HulsHuReZExit(); });
    exit(E_ReibKraftLi, [this] { E_ReibKraftLiExit(); });
    exit(E_ReibKraftRe, [this] { E_ReibKraftReExit(); });
    // The building height shows its value with all decimals again before it is edited.
    E_Bauwerkhoehe->OnExit = [this] { E_BauwerkhoeheExit(); };
    E_Bauwerkhoehe->OnClick = [this] { E_BauwerkhoeheClick(); };

    // A tick, a choice or a menu pick of the panel is a real change (a choice of the entry shown
    // runs no handler): the results of the last calculation are no longer the position's. Most
    // handlers redraw, which says so as well; the others (the concrete data, the system, the wind
    // lists) only store the value.
    const auto changes = [this](std::function<void()> handler) {
        return [this, handler = std::move(handler)] {
            handler();
            MarkPositionNotCalculated(M());
        };
    };
    ChB_Eckplatte->OnClick = changes([this] { ChB_EckplatteClick(); });
    ChB_TSAttika->OnClick = changes([this] { ChB_TSAttikaClick(); });
    ChB_EinbetoniertLi->OnClick = changes([this] { ChB_EinbetoniertLiClick(); });
    ChB_EinbetoniertRe->OnClick = changes([this] { ChB_EinbetoniertReClick(); });
    ChB_hx1_Li->OnClick = changes([this] { ChB_hx1_LiClick(); });
    ChB_hx2_Re->OnClick = changes([this] { ChB_hx2_ReClick(); });

    CB_BerechnungsArt->OnChange = changes([this] { CB_BerechnungsArtChange(); });
    CB_Betongute->OnChange = changes([this] { CB_BetonguteChange(); });
    CB_Betondeckung->OnChange = changes([this] { CB_BetondeckungChange(); });
    CB_Bewehrung->OnChange = changes([this] { CB_BewehrungChange(); });
    CB_AuswahlTQTypLi->OnChange = changes([this] { CB_AuswahlTQTypLiChange(); });
    CB_AuswahlTQTypRe->OnChange = changes([this] { CB_AuswahlTQTypReChange(); });
    CB_TQAusfuehrungLi->OnChange = changes([this] { CB_TQAusfuehrungLiChange(); });
    CB_TQAusfuehrungRe->OnChange = changes([this] { CB_TQAusfuehrungReChange(); });
    CB_TQArtLi->OnChange = changes([this] { CB_TQArtLiChange(); });
    CB_TQArtRe->OnChange = changes([this] { CB_TQArtReChange(); });
    CB_TQLaengeLi->OnChange = changes([this] { CB_TQLaengeLiChange(); });
    CB_TQLaengeRe->OnChange = changes([this] { CB_TQLaengeReChange(); });

    CB_Windlasten->OnSelect = changes([this] { CB_WindlastenSelect(); });
    CB_Windzone->OnSelect = changes([this] { CB_WindzoneSelect(); });
    CB_GKategorie->OnSelect = changes([this] { CB_GKategorieSelect(); });
    CB_Bauwerkstandort->OnSelect = changes([this] { CB_BauwerkstandortSelect(); });
    CB_Seitenverhaeltniss->OnSelect = changes([this] { CB_SeitenverhaeltnissSelect(); });
    CB_WandbereichDruck->OnSelect = changes([this] { CB_WandbereichDruckSelect(); });
    CB_WandbereichSog->OnSelect = changes([this] { CB_WandbereichSogSelect(); });
    Standardeinstellungen1->OnClick = changes([this] { Standardeinstellungen1Click(); });

    CB_OberteilTypLi->OnChange = changes([this] { CB_OberteilTypLiChange(); });
    CB_OberteilTypRe->OnChange = changes([this] { CB_OberteilTypReChange(); });
    CB_VX2AnkerTypLi->OnChange = changes([this] { CB_VX2AnkerTypLiChange(); });
    CB_VX2AnkerTypRe->OnChange = changes([this] { CB_VX2AnkerTypReChange(); });
    CB_Reibung->OnChange = changes([this] { CB_ReibungChange(); });
    VX2vorhandenLi->OnClick = changes([this] { VX2vorhandenLiClick(); });
    VX2nichtvorhandenLi->OnClick = changes([this] { VX2nichtvorhandenLiClick(); });
    VX2vorhandenRe->OnClick = changes([this] { VX2vorhandenReClick(); });
    VX2nichtvorhandenRe->OnClick = changes([this] { VX2nichtvorhandenReClick(); });
    CB_VerankerungstypLiUn->OnChange = changes([this] { CB_VerankerungstypLiUnChange(); });
    CB_VerankerungstypReUn->OnChange = changes([this] { CB_VerankerungstypReUnChange(); });
    CB_VerankerungstypLiOb->OnChange = changes([this] { CB_VerankerungstypLiObChange(); });
    CB_VerankerungstypReOb->OnChange = changes([this] { CB_VerankerungstypReObChange(); });
    CB_VerankBerechLiUn->OnChange = changes([this] { CB_VerankBerechLiUnChange(); });
    CB_VerankBerechReUn->OnChange = changes([this] { CB_VerankBerechReUnChange(); });
    CB_VerankBerechLiOb->OnChange = changes([this] { CB_VerankBerechLiObChange(); });
    CB_VerankBerechReOb->OnChange = changes([this] { CB_VerankBerechReObChange(); });
    for (int row = 1; row <= 4; ++row) {
        RowItems[0][row - 1]->OnClick = changes([this, row] { LowerRowClick(1, row); });
        RowItems[1][row - 1]->OnClick = changes([this, row] { LowerRowClick(2, row); });
        RowItems[2][row - 1]->OnClick = changes([this, row] { UpperRowClick(1, row); });
        RowItems[3][row - 1]->OnClick = changes([this, row] { UpperRowClick(2, row); });
    }

    // Right-click menus: presence of the VX anchors on the type lists (the left one also on the
    // friction mode), the rows of each anchorage on its type list.
    const auto popup = [this](QWidget* control, QMenu* menu) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, this,
                [control, menu](const QPoint& at) { menu->popup(control->mapToGlobal(at)); });
    };
    popup(CB_VX2AnkerTypLi, PopupMenu6);
    popup(CB_Reibung, PopupMenu6);
    popup(CB_VX2AnkerTypRe, PopupMenu7);
    popup(CB_VerankerungstypLiUn, RowMenus[0]);
    popup(CB_VerankerungstypReUn, RowMenus[1]);
    popup(CB_VerankerungstypLiOb, RowMenus[2]);
    popup(CB_VerankerungstypReOb, RowMenus[3]);

    for (TMemo* memo : {M_Oberteil_Li, M_Oberteil_Re, M_SoghalterObLi, M_SoghalterObRe, M_SoghalterUnLi})
        WireMemo(memo, false);
    WireMemo(M_SoghalterUnRe, true);
}

// ---- Numeric edits --------------------------------------------------------------------------------

void TForm02_Anker::E_WandDickeClick()
{
    E_WandDicke->setFocus(Qt::MouseFocusReason);
    E_WandDicke->SelectAll();
}

void TForm02_Anker::ShowPinDepths()
{
    const DesignModel& m = M();
    E_HulsHuLiZ->SetText(QString::fromStdString(Fixed(m, m.DornZ[1], -1)));
    E_HulsHuReZ->SetText(QString::fromStdString(Fixed(m, m.DornZ[2], -1)));
}

void TForm02_Anker::CommitFacingThickness(bool byUser)
{
    DesignModel& m = M();
    float old = 0.0f;
    bool limited = false;
    const PanelCommit commit = CommitPanelEdit(
        m, *E_WandDicke, m.Vors, {kFacingThicknessMin, kFacingThicknessMax, -1, &m.GeometryDim[4]}, &old, &limited);
    // A loaded position holds the thickness already; what follows from it is derived all the same.
    if (commit == PanelCommit::Refused || (commit == PanelCommit::Unchanged && byUser)) {
        // A thickness typed beyond the range that gives back the value already used is still said.
        if (limited && byUser)
            TellFacingThicknessLimited(m, E_WandDicke->Text().toStdString());
        return;
    }
    m.DornZ[1] = m.DornZ[2] = m.Vors / 2.0f;
    ShowPinDepths();
    // The bands follow the layer while they equal it; a band thinner than the layer is no band.
    if (m.Vovb == old || m.Vovb < m.Vors) {
        m.Vovb = m.Vors;
        ShowInEditor(m, "Edit21", m.Vovb);
    }
    if (m.Vuvb == old || m.Vuvb < m.Vors) {
        m.Vuvb = m.Vors;
        ShowInEditor(m, "Edit25", m.Vuvb);
    }
    OpeningDepthsFollowFacing(m, old);
    RunRecalcAndRedraw(m);
    ShowInEditor(m, "Edit4", m.Vors);
    // Said once the panel shows the value used.
    if (limited && byUser)
        TellFacingThicknessLimited(m, E_WandDicke->Text().toStdString());
}

void TForm02_Anker::E_WandabstandClick()
{
    E_Wandabstand->setFocus(Qt::MouseFocusReason);
    E_Wandabstand->SelectAll();
}

void TForm02_Anker::E_WandabstandExit()
{
    DesignModel& m = M();
    float old = 0.0f;
    PanelEditRule rule;
    rule.Max = 100.0f;
    rule.StarFlag = &m.GeometryDim[5];
    if (CommitPanelEdit(m, *E_Wandabstand, m.Damm, rule, &old) != PanelCommit::Changed)
        return;
    // The corner plate's own insulation thickness follows only while it is the wall's.
    if (m.DammEck == old) {
        m.DammEck = m.Damm;
        Forms().SetText("Form5", "E_DammEck", FormatGeneral(m.DammEck));
    }
    m.InsulationThicknessRight = m.Damm;
    m.InsulationThicknessLeft = m.Damm;
    // The corner fixings stand behind facing layer and insulation: the far side's distances the
    // program set stay beyond them.
    if (m.CornerPlateOn == 1)
        FitStartDistancesToLength(m);
    ComputeElementOutline(m);
    ComputeAnchorPositions(m);
    ComputeBracketGeometry(m, 1, 3);
    ComputeBracketGeometry(m, 2, 3);
    RunRecalcAndRedraw(m);
    ShowInEditor(m, "Edit5", m.Damm);
}

void TForm02_Anker::E_BetonwichteClick()
{
    E_Betonwichte->setFocus(Qt::MouseFocusReason);
    E_Betonwichte->SelectAll();
}

void TForm02_Anker::E_BetonwichteExit()
{
    DesignModel& m = M();
    PanelEditRule rule;
    rule.Min = 0.0f;
    rule.DigitOffset = 0;
    if (CommitPanelEdit(m, *E_Betonwichte, m.Betonwichte, rule) != PanelCommit::Changed)
        return;
    RunRecalcAndRedraw(m);
}

void TForm02_Anker::E_EckabstandClick()
{
    E_Eckabstand->setFocus(Qt::MouseFocusReason);
    E_Eckabstand->SelectAll();
}

void TForm02_Anker::E_EckabstandExit()
{
    DesignModel& m = M();
    PanelEditRule rule;
    rule.Min = m.Damm + 10.0f;
    rule.Max = m.Lges - m.Damm - 10.0f;
    rule.DigitOffset = 0;
    rule.TypedMark = &m.TypedCornerDistance;
    if (CommitPanelEdit(m, *E_Eckabstand, m.EckAbst, rule) != PanelCommit::Changed)
        return;
    // The distances the program set follow the legs of the new corner distance.
    FitStartDistancesToLength(m);
    RunRecalcAndRedraw(m);
}

// ---- Corner plate, parapet, lists -----------------------------------------------------------------

void TForm02_Anker::ChB_EckplatteClick()
{
    DesignModel& m = M();
    if (m.PolygonOutlineMode == 1) {
        ChB_Eckplatte->setChecked(false);
        return;
    }
    EraseDrawingImage(m);
    if (ChB_Eckplatte->Checked()) {
        // A tick by the user, not the refresh of a loaded position whose plate is on already.
        const bool ticked = m.CornerPlateOn != 1;
        // The system the tick sets aside, to be given back when the plate goes off again.
        if (ticked)
            m.BerArtBeforeCornerPlate = m.BerArt;
        m.CornerPlateOn = 1;
        E_Eckabstand->setEnabled(true);
        SpB_Eckplatte_Li->setEnabled(true);
        SpB_Eckplatte_Re->setEnabled(true);
        if (m.BerArt == 0) {
            // The dimension edits stay hidden while the box is up, so that none draws over it.
            m.ShowItemDimensions = 0;
            Run(PanelHooks().ApplyShowDimensionsToItems);
            Run(PanelHooks().LayoutDimensionEdits);
            if (!Form00_Haupt || Form00_Haupt->PositionLoaded == 0) {
                const std::string& text = m.UiText[951];
                ShowMessageBox(text.empty() ? CornerPlateWarning(TextLanguage(m)) : text, "Korvesta", MsgButtons::Ok,
                               MsgIcon::Warning);
            }
            m.ShowItemDimensions = 1;
            Run(PanelHooks().ApplyShowDimensionsToItems);
            Run(PanelHooks().LayoutDimensionEdits);
        }
        m.BerArt = 1;
        CB_BerechnungsArt->SetItemIndex(1);
        // The start layout of the corner element follows a panel shorter than the one it was laid
        // out for; a loaded position keeps what it stored.
        if (ticked)
            FitStartDistancesToLength(m);
    } else {
        // Only the plate asked for the single-span system: the panel gets back the one it had.
        if (m.CornerPlateOn == 1 && m.BerArtBeforeCornerPlate >= 0) {
            m.BerArt = m.BerArtBeforeCornerPlate;
            CB_BerechnungsArt->SetItemIndex(m.BerArt);
        }
        m.BerArtBeforeCornerPlate = -1;
        m.CornerPlateOn = 0;
        E_Eckabstand->setEnabled(false);
        SpB_Eckplatte_Li->setEnabled(false);
        SpB_Eckplatte_Re->setEnabled(false);
        if (m.DammEck != m.Damm) {
            m.InsulationThicknessRight = m.Damm;
            m.InsulationThicknessLeft = m.Damm;
            ComputeElementOutline(m);
            ComputeAnchorPositions(m);
            ComputeBracketGeometry(m, 1, 3);
            ComputeBracketGeometry(m, 2, 3);
        }
    }
    RunRecalcAndRedraw(m);
}

void TForm02_Anker::ChB_TSAttikaClick()
{
    DesignModel& m = M();
    EraseDrawingImage(m);
    TSpeedButton* gable = EditorGableButton();
    if (ChB_TSAttika->Checked()) {
        m.AttikaPresent = 1;
        if (gable) {
            gable->setEnabled(true);
            // The button shows the gable as it is: a loaded position replays its down state as
            // the gable, so a pressed button over no gable would come back as one.
            gable->SetDown(m.GableInTS == 1.0f);
        }
        E_hx1_Li->setEnabled(false);
        E_hx2_Re->setEnabled(false);
        CB_OberteilTypLi->SetItemIndex(2);
        CB_OberteilTypRe->SetItemIndex(2);
        m.ObTeilTyp1 = CB_OberteilTypLi->ItemIndex() + 1;
        RecomputeGeometry(m, 4, true);
    } else {
        m.AttikaPresent = 0;
        m.GableInTS = 0.0f;
        // Without a parapet the load-bearing layer has no step: typed steps go, and the list says so.
        if (m.UbolTS != 0.0f || m.UborTS != 0.0f) {
            const std::string left = FormatGeneral(m.UbolTS);
            const std::string right = FormatGeneral(m.UborTS);
            RecordCalculationMessage(
                m, !InEnglish(m)
                       ? "\"Attika am Rohbau vorhanden\" abgewählt: der Vorsatzschichtüberstand oben links (" + left +
                             ") und rechts (" + right + ") wurde auf 0 gesetzt."
                       : "\"Attika am Rohbau vorhanden\" unticked: the facing layer projection top left (" + left +
                             ") and right (" + right + ") was set to 0.");
        }
        m.UbolTS = 0.0f;
        m.UborTS = 0.0f;
        ShowInEditor(m, "Edit11", m.UbolTS);
        ShowInEditor(m, "Edit14", m.UborTS);
        CB_OberteilTypLi->SetItemIndex(1);
        CB_OberteilTypRe->SetItemIndex(1);
        m.ObTeilTyp1 = CB_OberteilTypLi->ItemIndex() + 1;
        RecomputeGeometry(m, 3, true);
        if (gable) {
            gable->SetDown(false);
            gable->setEnabled(false);
        }
        E_hx1_Li->setEnabled(true);
        E_hx2_Re->setEnabled(true);
    }
    RunRecalcAndRedraw(m);
}

void TForm02_Anker::CB_BerechnungsArtChange()
{
    DesignModel& m = M();
    m.BerArt = CB_BerechnungsArt->ItemIndex();
    // With a corner plate only the single-span system is allowed.
    if (m.CornerPlateOn == 1) {
        CB_BerechnungsArt->SetItemIndex(1);
        m.BerArt = 1;
    }
    FocusSink();
}

void TForm02_Anker::CB_BetonguteChange()
{
    M().BInd = CB_Betongute->ItemIndex() + 1;
    FocusSink();
}

void TForm02_Anker::CB_BetondeckungChange()
{
    const int index = CB_Betondeckung->ItemIndex();
    if (index >= 0 && index <= 7)
        M().Bede = 2.0f + 0.5f * static_cast<float>(index);
    FocusSink();
}

void TForm02_Anker::CB_BewehrungChange()
{
    FocusSink();
    M().IBew = CB_Bewehrung->ItemIndex() + 1;
}

// ---- Parapet anchors ------------------------------------------------------------------------------

void TForm02_Anker::FillParapetAnchorOptionLists()
{
    DesignModel& m = M();
    struct OptionList
    {
        TComboBox* list;
        int firstSlot;
        int32_t index;
    };
    const OptionList lists[] = {
        {CB_TQAusfuehrungLi, 5266, m.TQAusf[1]}, {CB_TQAusfuehrungRe, 5266, m.TQAusf[2]},
        {CB_TQArtLi, 5268, m.TQArt[1]},          {CB_TQArtRe, 5268, m.TQArt[2]},
        {CB_TQLaengeLi, 5270, m.TQLang[1]},      {CB_TQLaengeRe, 5270, m.TQLang[2]},
    };
    for (const OptionList& l : lists) {
        l.list->Items.Clear();
        l.list->Items.Add(QString::fromStdString(m.UiText[l.firstSlot]));
        l.list->Items.Add(QString::fromStdString(m.UiText[l.firstSlot + 1]));
        l.list->SetItemIndex(l.index);
    }
}

// Left and right of a parapet anchor option are always the same.
void TForm02_Anker::PickParapetOption(TComboBox* picked, TComboBox* other, int32_t* variables)
{
    const int index = picked->ItemIndex();
    variables[1] = index;
    variables[2] = index;
    other->SetItemIndex(index);
    RunRecalcAndRedraw(M());
    FocusSink();
}

void TForm02_Anker::CB_AuswahlTQTypLiChange() { PickParapetOption(CB_AuswahlTQTypLi, CB_AuswahlTQTypRe, M().TQTypVor); }
void TForm02_Anker::CB_AuswahlTQTypReChange() { PickParapetOption(CB_AuswahlTQTypRe, CB_AuswahlTQTypLi, M().TQTypVor); }
void TForm02_Anker::CB_TQAusfuehrungLiChange() { PickParapetOption(CB_TQAusfuehrungLi, CB_TQAusfuehrungRe, M().TQAusf); }
void TForm02_Anker::CB_TQAusfuehrungReChange() { PickParapetOption(CB_TQAusfuehrungRe, CB_TQAusfuehrungLi, M().TQAusf); }
void TForm02_Anker::CB_TQArtLiChange() { PickParapetOption(CB_TQArtLi, CB_TQArtRe, M().TQArt); }
void TForm02_Anker::CB_TQArtReChange() { PickParapetOption(CB_TQArtRe, CB_TQArtLi, M().TQArt); }
void TForm02_Anker::CB_TQLaengeLiChange() { PickParapetOption(CB_TQLaengeLi, CB_TQLaengeRe, M().TQLang); }
void TForm02_Anker::CB_TQLaengeReChange() { PickParapetOption(CB_TQLaengeRe, CB_TQLaengeLi, M().TQLang); }

// The parapet anchor positions commit like every other length, so that the drawing shows the
// position that was typed rather than the one of the last loaded position.
// The parapet anchor's position of either side; its embedding boxes only redraw.
void TForm02_Anker::CommitParapetPosition(TEdit* edit, float& position)
{
    DesignModel& m = M();
    if (CommitPanelEdit(m, *edit, position, {}) != PanelCommit::Changed)
        return;
    RunRecalcAndRedraw(m);
    FocusSink();
}

void TForm02_Anker::E_Lli_TQExit() { CommitParapetPosition(E_Lli_TQ, M().TQLiX); }
void TForm02_Anker::E_Lre_TQExit() { CommitParapetPosition(E_Lre_TQ, M().TQReX); }

void TForm02_Anker::RedrawAndParkFocus()
{
    RunRecalcAndRedraw(M());
    FocusSink();
}

void TForm02_Anker::ChB_EinbetoniertLiClick() { RedrawAndParkFocus(); }
void TForm02_Anker::ChB_EinbetoniertReClick() { RedrawAndParkFocus(); }
