// The support-system page of the anchor panel: the VX anchors (presence, type, position), their
// upper parts and brackets, the upper and lower anchorages with their row menus, the fastener
// notes and the friction supports that replace the anchors when both are absent.
#include "anchors/Form_02_Anker.h"

#include <QMenu>

#include <algorithm>

#include "anchors/panel_edit_commit.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/side_distances.h"
#include "calc/loads/friction.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "model/design_model_hooks.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/memo.h"
#include "shell/Form_00_Haupt.h"

namespace {

QString Fixed(const DesignModel& m, double value, int digitOffset)
{
    return QString::fromStdString(FormatFixed(value, m.NumberPrecision, m.NumberDigits + digitOffset));
}

// The steepest mounting angle a typed hx may give, degrees.
constexpr double kMaxMountingAngle = 35.0;

int TypeInUse(const DesignModel& m)
{
    return std::clamp(m.VXTypeUsed, int32_t{1}, int32_t{5});
}

void MarkChosen(TMenuItem* item, bool chosen)
{
    item->SetChecked(chosen);
    QFont font = item->font();
    font.setBold(chosen);
    item->setFont(font);
}

}  // namespace

// ---- Main anchors ---------------------------------------------------------------------------------

void TForm02_Anker::FillMainAnchorTypeLists()
{
    const DesignModel& m = M();
    const struct
    {
        TComboBox* list;
        bool present;
        int32_t type;
    } sides[] = {{CB_VX2AnkerTypLi, m.VXPresentLi == 1, m.VXTypLi}, {CB_VX2AnkerTypRe, m.VXPresentRe == 1, m.VXTypRe}};
    for (const auto& side : sides) {
        side.list->Items.Clear();
        if (side.present) {
            for (const char* type : {"Auto", "VX2-A", "VX2-B", "VX2-C", "VX2-D", "VX2-E"})
                side.list->Items.Add(QString::fromLatin1(type));
            side.list->SetItemIndex(side.type);
        } else {
            side.list->Items.Add(QStringLiteral("kein VX2"));
            side.list->SetItemIndex(0);
        }
    }
}

void TForm02_Anker::ShowAnchorLayout(bool anchors)
{
    L_OberteilTyp->setText(QString::fromStdString(anchors ? UpperPartTypeCaption : FrictionForceCaption));
    CB_OberteilTypLi->setVisible(anchors);
    CB_OberteilTypRe->setVisible(anchors);
    // The friction mode takes the place of the type row's caption.
    L_VX2Auswahl->setVisible(anchors);
    CB_Reibung->setVisible(!anchors);
    E_ReibKraftLi->setVisible(!anchors);
    E_ReibKraftRe->setVisible(!anchors);
}

// One rule for both sides: side 1 left, 2 right; the other side is O.
void TForm02_Anker::SetPresent(int side, bool present)
{
    DesignModel& m = M();
    if (m.CornerPlateOn != 0)
        return;
    const bool left = side == 1;
    TMenuItem* presentItem = left ? VX2vorhandenLi : VX2vorhandenRe;
    TMenuItem* absentItem = left ? VX2nichtvorhandenLi : VX2nichtvorhandenRe;
    uint8_t& flag = left ? m.VXPresentLi : m.VXPresentRe;
    const uint8_t otherFlag = left ? m.VXPresentRe : m.VXPresentLi;
    float& distance = left ? m.VXLiX : m.VXReX;
    float& otherDistance = left ? m.VXReX : m.VXLiX;
    TEdit* edit = left ? E_VXLiX : E_VXReX;
    TEdit* otherEdit = left ? E_VXReX : E_VXLiX;
    // A distance this command sets is the program's: it follows the panel until the user types one.
    const auto place = [&m, left](float& at, bool ownSide, float value) {
        at = value;
        m.TypedSideDistance[ownSide == left ? 0 : 1][0] = 0;
    };

    MarkChosen(presentItem, present);
    MarkChosen(absentItem, !present);
    flag = present ? 1 : 0;
    FillMainAnchorTypeLists();

    // The places the program chooses itself keep the least edge distance where the panel has room.
    const bool pair = otherFlag == 1 && present;
    if (present) {
        if (otherFlag == 1) {
            place(otherDistance, false, distance);
            otherEdit->SetText(Fixed(m, otherDistance, 0));
        } else {
            place(distance, true, FittingVXDistance(m, m.CentroidX, false));
            edit->SetText(Fixed(m, distance, 0));
        }
        const float reference = m.PolygonOutlineMode == 1 ? m.PolygonBoundingBox[2] : m.Lges;
        if (distance == 0.0f) {
            place(distance, true, FittingVXDistance(m, 0.2f * reference, pair));
            edit->SetText(Fixed(m, distance, 0));
        }
        if (otherDistance == 0.0f && otherFlag == 1) {
            place(otherDistance, false, FittingVXDistance(m, 0.2f * reference, pair));
            otherEdit->SetText(Fixed(m, otherDistance, 0));
        }
        ShowAnchorLayout(true);
    } else {
        place(distance, true, 0.0f);
        edit->SetText(Fixed(m, distance, 0));
        if (otherFlag == 1) {
            // The remaining anchor moves under the centre of gravity.
            place(otherDistance, false, FittingVXDistance(m, m.CentroidX, false));
            otherEdit->SetText(Fixed(m, otherDistance, 0));
            ShowAnchorLayout(true);
        } else {
            ShowAnchorLayout(false);
            CB_VerankerungstypLiUn->SetItemIndex(1);
            CB_VerankerungstypLiUnChange();
            CB_VerankerungstypReUn->SetItemIndex(1);
            CB_VerankerungstypReUnChange();
        }
    }
    RunRecalcAndRedraw(m);
}

void TForm02_Anker::VX2vorhandenLiClick() { SetPresent(1, true); }
void TForm02_Anker::VX2nichtvorhandenLiClick() { SetPresent(1, false); }
void TForm02_Anker::VX2vorhandenReClick() { SetPresent(2, true); }
void TForm02_Anker::VX2nichtvorhandenReClick() { SetPresent(2, false); }

void TForm02_Anker::ChooseVXType(TComboBox* changed, TComboBox* other)
{
    DesignModel& m = M();
    const int index = changed->ItemIndex();
    m.VXTypLi = index;
    m.VXTypRe = index;
    other->SetItemIndex(index < other->Items.Count() ? index : -1);
    RunRecalcAndRedraw(m);
    FocusSink();
}

void TForm02_Anker::CB_VX2AnkerTypLiChange() { ChooseVXType(CB_VX2AnkerTypLi, CB_VX2AnkerTypRe); }
void TForm02_Anker::CB_VX2AnkerTypReChange() { ChooseVXType(CB_VX2AnkerTypRe, CB_VX2AnkerTypLi); }

namespace {

// l1 of side 1 (left) or 2 (right): the bracket of mode 1 is worked out at the anchor's new place,
// not at the one before the input.
void CommitAnchorDistance(DesignModel& m, TEdit& edit, int side)
{
    PanelEditRule rule;
    rule.Min = m.VXMinEdgeDistance[TypeInUse(m)];
    rule.TypedMark = &m.TypedSideDistance[side - 1][0];
    if (CommitPanelEdit(m, edit, side == 1 ? m.VXLiX : m.VXReX, rule) != PanelCommit::Changed)
        return;
    ComputeAnchorPositions(m);
    ComputeBracketGeometry(m, side, 1);
    RunRecalcAndRedraw(m);
}

// br of side 1 or 2. A box left with the width it shows gives none: under a parapet the standard
// bracket's width keeps its decimals, which the box rounds, and passing through the box must not
// turn that width into one the user gave, which a calculation choosing another VX type would keep.
void CommitBracketWidth(DesignModel& m, TEdit& edit, int side)
{
    float& br = side == 1 ? m.VXLiY : m.VXReY;
    if (edit.Text().toStdString() == FormatFixed(br, m.NumberPrecision, m.NumberDigits - 1))
        return;
    PanelEditRule rule;
    rule.Min = m.VXMinBracketWidth[TypeInUse(m)];
    if (CommitPanelEdit(m, edit, br, rule) != PanelCommit::Changed)
        return;
    ComputeBracketFromGivenWidth(m, side);
    RunRecalcAndRedraw(m);
}

}  // namespace

void TForm02_Anker::E_VXLiXExit() { CommitAnchorDistance(M(), *E_VXLiX, 1); }
void TForm02_Anker::E_VXReXExit() { CommitAnchorDistance(M(), *E_VXReX, 2); }

void TForm02_Anker::Button1Click()
{
    PageControl1->setCurrentIndex(0);
}

// ---- Upper parts, brackets and sleeves ------------------------------------------------------------

// "Quenda A" is the only choice with a parapet on the shell and no choice without one.
void TForm02_Anker::ChooseUpperPart(TComboBox* changed, TComboBox* other)
{
    DesignModel& m = M();
    EraseDrawingImage(m);
    if (m.AttikaPresent == 1)
        changed->SetItemIndex(2);
    else if (changed->ItemIndex() == 2)
        changed->SetItemIndex(1);
    m.ObTeilTyp1 = changed->ItemIndex() + 1;
    other->SetItemIndex(changed->ItemIndex());
    L_BefestRohbauOberteil->setText(QString::fromStdString(UpperPartCaption) + QStringLiteral(": ") + changed->Text());
    RunRecalcAndRedraw(m);
    FocusSink();
}

void TForm02_Anker::CB_OberteilTypLiChange() { ChooseUpperPart(CB_OberteilTypLi, CB_OberteilTypRe); }
void TForm02_Anker::CB_OberteilTypReChange() { ChooseUpperPart(CB_OberteilTypRe, CB_OberteilTypLi); }

void TForm02_Anker::E_br1_LiExit() { CommitBracketWidth(M(), *E_br1_Li, 1); }
void TForm02_Anker::E_br2_ReExit() { CommitBracketWidth(M(), *E_br2_Re, 2); }

void TForm02_Anker::ManualHxClick(int side)
{
    DesignModel& m = M();
    TCheckBox* box = side == 1 ? ChB_hx1_Li : ChB_hx2_Re;
    TEdit* edit = side == 1 ? E_hx1_Li : E_hx2_Re;
    if (box->Checked()) {
        edit->setEnabled(true);
        if (!Form00_Haupt || Form00_Haupt->PositionLoaded == 0) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->SelectAll();
        }
        return;
    }
    edit->setEnabled(false);
    double& angle = side == 1 ? m.MountingAngleLi : m.MountingAngleRe;
    angle = m.StandardMountingAngle;
    // The bracket now stands at the standard angle: a calculation that chooses another VX type
    // must not work its angle out again from the hx given before.
    (side == 1 ? m.BracketModeLi : m.BracketModeRe) = 0;
    (side == 1 ? L_Montagewinkel_Li : L_Montagewinkel_Re)->setText(Fixed(m, angle, 0));
    RunRecalcAndRedraw(m);
}

void TForm02_Anker::ChB_hx1_LiClick() { ManualHxClick(1); }
void TForm02_Anker::ChB_hx2_ReClick() { ManualHxClick(2); }

// A typed hx that would make the bracket steeper than the steepest mounting angle is undone.
void TForm02_Anker::CommitHx(int side)
{
    DesignModel& m = M();
    TEdit* edit = side == 1 ? E_hx1_Li : E_hx2_Re;
    float& hx = side == 1 ? m.hxWert1 : m.hxWert2;
    float old = 0.0f;
    if (CommitPanelEdit(m, *edit, hx, {}, &old) != PanelCommit::Changed)
        return;
    ComputeBracketGeometry(m, side, 2);
    const double angle = side == 1 ? m.MountingAngleLi : m.MountingAngleRe;
    if (angle > kMaxMountingAngle) {
        hx = old;
        edit->SetText(Fixed(m, hx, -1));
        ComputeBracketGeometry(m, side, 2);
    }
    RunRecalcAndRedraw(m);
}

void TForm02_Anker::E_hx1_LiExit() { CommitHx(1); }
void TForm02_Anker::E_hx2_ReExit() { CommitHx(2); }

namespace {

// The sleeve edits share one rule: at least the least edge distance where bounded. Only ho, the
// depth of an upper side sleeve (`upperSide` 0 left, 1 right), has the sleeve heights worked out
// again; only l2 and l3 are distances that follow the panel while the program placed them
// (`typedMark`).
void CommitSleeve(DesignModel& m, TEdit& edit, float& variable, bool bounded, int upperSide = -1,
                  int32_t* typedMark = nullptr)
{
    PanelEditRule rule;
    if (bounded)
        rule.Min = m.SleeveMinEdgeDistance;
    rule.TypedMark = typedMark;
    if (CommitPanelEdit(m, edit, variable, rule) != PanelCommit::Changed)
        return;
    if (upperSide >= 0) {
        // A typed depth is the user's, whatever the program raised the box to before.
        m.RaisedUpperSleeveDepth[upperSide] = 0.0f;
        ComputeSleeveHeights(m);
    }
    RunRecalcAndRedraw(m);
}

}  // namespace

void TForm02_Anker::E_HulsL2LiExit()
{
    CommitSleeve(M(), *E_HulsL2Li, M().HulsObLiX, true, -1, &M().TypedSideDistance[0][1]);
}
void TForm02_Anker::E_HulsL2ReExit()
{
    CommitSleeve(M(), *E_HulsL2Re, M().HulsObReX, true, -1, &M().TypedSideDistance[1][1]);
}
void TForm02_Anker::E_HulsHoLiExit() { CommitSleeve(M(), *E_HulsHoLi, M().HulsObLiY, true, 0); }
void TForm02_Anker::E_HulsHoReExit() { CommitSleeve(M(), *E_HulsHoRe, M().HulsObReY, true, 1); }
void TForm02_Anker::E_HulsL3LiExit()
{
    CommitSleeve(M(), *E_HulsL3Li, M().HulsUnLiX, true, -1, &M().TypedSideDistance[0][2]);
}
void TForm02_Anker::E_HulsL3ReExit()
{
    CommitSleeve(M(), *E_HulsL3Re, M().HulsUnReX, true, -1, &M().TypedSideDistance[1][2]);
}

// hu keeps the least edge distance only above a support; a pin or a channel sits at any height.
void TForm02_Anker::E_HulsHuLiExit()
{
    CommitSleeve(M(), *E_HulsHuLi, M().HulsUnLiY, CB_VerankerungstypLiUn->ItemIndex() == 0);
}

void TForm02_Anker::E_HulsHuReExit()
{
    CommitSleeve(M(), *E_HulsHuRe, M().HulsUnReY, CB_VerankerungstypReUn->ItemIndex() == 0);
}

namespace {

// hz: a pin closer to the outside than the least pin edge distance, or closer than that to the
// inner face of the lower band (SleeveMinZ, the least pin edge distance), goes back to the middle of the layer.
void CommitPinDepth(DesignModel& m, TEdit& edit, float& depth)
{
    const std::string typed = edit.Text().toStdString();
    // The box is named while it still shows the typing; the commit writes its value back.
    const std::string caption = ModelHooks().LeftBoxCaption ? ModelHooks().LeftBoxCaption(m, typed) : std::string();
    if (CommitPanelEdit(m, edit, depth, {}) != PanelCommit::Changed)
        return;
    const float middle = m.Vors / 2.0f;
    const bool below = depth < m.SleeveMinZ;
    const bool replaced = below || depth > m.Vuvb - m.SleeveMinZ;
    if (replaced) {
        depth = middle;
        const std::string text = FormatFixed(depth, m.NumberPrecision, m.NumberDigits - 1);
        edit.SetText(QString::fromStdString(text));
        double shown = depth;
        if (TryTextToFloat(text, shown))
            depth = static_cast<float>(shown);
        // The box shows another depth than the one typed: the list says which.
        TellInputLimited(m, typed, text, below, caption);
    }
    RunRecalcAndRedraw(m);
}

}  // namespace

void TForm02_Anker::E_HulsHuLiZExit() { CommitPinDepth(M(), *E_HulsHuLiZ, M().DornZ[1]); }
void TForm02_Anker::E_HulsHuReZExit() { CommitPinDepth(M(), *E_HulsHuReZ, M().DornZ[2]); }

// ---- Anchorages and row menus ---------------------------------------------------------------------

void TForm02_Anker::FillSystemAndAnchorageTypeLists()
{
    const DesignModel& m = M();
    const auto slot = [&m](int n) { return QString::fromStdString(m.UiText[n]); };
    CB_Reibung->Items.Clear();
    for (int n = 4937; n <= 4942; ++n)
        CB_Reibung->Items.Add(slot(n));
    CB_Reibung->SetItemIndex(m.AuflagerTyp - 1);
    CB_BerechnungsArt->Items.Clear();
    CB_BerechnungsArt->Items.Add(slot(4943));
    CB_BerechnungsArt->Items.Add(slot(4944));
    CB_BerechnungsArt->SetItemIndex(m.BerArt);
    const struct
    {
        TComboBox* list;
        int32_t type;
    } upper[] = {{CB_VerankerungstypLiOb, m.VerAnkTypOb[1]}, {CB_VerankerungstypReOb, m.VerAnkTypOb[2]}},
      lower[] = {{CB_VerankerungstypLiUn, m.VerAnkTypUn[1]}, {CB_VerankerungstypReUn, m.VerAnkTypUn[2]}};
    for (const auto& u : upper) {
        u.list->Items.Clear();
        u.list->Items.Add(slot(4934));
        u.list->Items.Add(slot(4936));
        u.list->SetItemIndex(u.type - 1);
    }
    for (const auto& l : lower) {
        l.list->Items.Clear();
        l.list->Items.Add(slot(4934));
        l.list->Items.Add(slot(4935));
        l.list->Items.Add(slot(4936));
        l.list->SetItemIndex(l.type - 1);
    }
}

void TForm02_Anker::FillUpperPartAndAnchorageChoiceLists()
{
    const DesignModel& m = M();
    for (TComboBox* list : {CB_OberteilTypLi, CB_OberteilTypRe}) {
        list->Items.Clear();
        for (const char* part : {"Quenda", "Quenda D", "Quenda A"})
            list->Items.Add(QString::fromLatin1(part));
        list->SetItemIndex(m.ObTeilTyp1 - 1);
    }
    const QStringList bolts = {QStringLiteral("Bolt auto"), QStringLiteral("    M12"), QStringLiteral("    M16"),
                               QStringLiteral("    M20")};
    const QStringList channels = {QStringLiteral("RDTS-KX 28/15"), QStringLiteral("RDTS-KX 38/17")};
    const QStringList pins = {QStringLiteral("Dorn auto"), QStringLiteral("     Ø16"), QStringLiteral("     Ø20")};
    const struct
    {
        TComboBox* choice;
        TComboBox* type;
        bool lower;
        int32_t selected;
    } lists[] = {
        {CB_VerankBerechLiOb, CB_VerankerungstypLiOb, false, m.VerAnkBereichOb[1]},
        {CB_VerankBerechReOb, CB_VerankerungstypReOb, false, m.VerAnkBereichOb[2]},
        {CB_VerankBerechLiUn, CB_VerankerungstypLiUn, true, m.VerAnkBereichUn[1]},
        {CB_VerankBerechReUn, CB_VerankerungstypReUn, true, m.VerAnkBereichUn[2]},
    };
    for (const auto& l : lists) {
        const int type = l.type->ItemIndex();
        const QStringList& entries = type == 0 ? bolts : (l.lower && type == 1 ? pins : channels);
        l.choice->Items.Clear();
        for (const QString& entry : entries)
            l.choice->Items.Add(entry);
        l.choice->SetItemIndex(l.selected);
    }
}

namespace {

struct RowSet
{
    int count;
    int firstSlot;  // UiText slot of row 1
    int checked;    // 1-based
};

}  // namespace

void TForm02_Anker::SetupUpperRowMenus()
{
    const DesignModel& m = M();
    for (int side = 1; side <= 2; ++side) {
        TMenuItem* const* rows = RowItems[side + 1];
        RowSet set{};
        if (m.VerAnkTypOb[side] == 1)
            set = {3, 4962, m.UpperBoltRow[side] == 2 || m.UpperBoltRow[side] == 3 ? m.UpperBoltRow[side] : 1};
        else if (m.VerAnkTypOb[side] == 2)
            set = {4, 4967, m.UpperType2Row[side] >= 2 && m.UpperType2Row[side] <= 4 ? m.UpperType2Row[side] : 1};
        rows[2]->setVisible(false);
        rows[3]->setVisible(false);
        for (int row = 1; row <= 4; ++row) {
            const bool used = row <= set.count;
            if (used)
                rows[row - 1]->setVisible(true);
            MarkChosen(rows[row - 1], used && row == set.checked);
            rows[row - 1]->setText(used ? QString::fromStdString(m.UiText[set.firstSlot + row - 1]) : QString());
        }
    }
}

void TForm02_Anker::SetupLowerRowMenus()
{
    const DesignModel& m = M();
    for (int side = 1; side <= 2; ++side) {
        TMenuItem* const* rows = RowItems[side - 1];
        RowSet set{};
        if (m.VerAnkTypUn[side] == 1)
            set = {3, 4962, m.LowerBoltRow[side] == 2 || m.LowerBoltRow[side] == 3 ? m.LowerBoltRow[side] : 1};
        else if (m.VerAnkTypUn[side] == 2)
            set = {2, 4965, m.LowerPinSecondRow[side] != 0 ? 2 : 1};
        else if (m.VerAnkTypUn[side] == 3)
            set = {4, 4967, m.LowerType3Row[side] >= 2 && m.LowerType3Row[side] <= 4 ? m.LowerType3Row[side] : 1};
        rows[2]->setVisible(false);
        rows[3]->setVisible(false);
        for (int row = 1; row <= 4; ++row) {
            const bool used = row <= set.count;
            if (used)
                rows[row - 1]->setVisible(true);
            MarkChosen(rows[row - 1], used && row == set.checked);
            rows[row - 1]->setText(used ? QString::fromStdString(m.UiText[set.firstSlot + row - 1]) : QString());
        }
    }
}

void TForm02_Anker::LowerRowClick(int side, int row)
{
    DesignModel& m = M();
    TMenuItem* const* rows = RowItems[side - 1];
    for (int r = 1; r <= 4; ++r)
        MarkChosen(rows[r - 1], r == row);
    switch (m.VerAnkTypUn[side]) {
    case 1:
        if (row <= 3)
            m.LowerBoltRow[side] = row;
        break;
    case 2:
        if (row <= 2)
            m.LowerPinSecondRow[side] = row - 1;
        break;
    case 3:
        m.LowerType3Row[side] = row;
        break;
    default:
        break;
    }
    RunRecalcAndRedraw(m);
}

void TForm02_Anker::UpperRowClick(int side, int row)
{
    DesignModel& m = M();
    TMenuItem* const* rows = RowItems[side + 1];
    for (int r = 1; r <= 4; ++r)
        MarkChosen(rows[r - 1], r == row);
    if (m.VerAnkTypOb[side] == 1 && row <= 3)
        m.UpperBoltRow[side] = row;
    else if (m.VerAnkTypOb[side] == 2)
        m.UpperType2Row[side] = row;
    RunRecalcAndRedraw(m);
}

void TForm02_Anker::LayoutLowerSleeveHeightEdits()
{
    const bool leftTwo = CB_VerankerungstypLiUn->ItemIndex() != 0;
    const bool rightTwo = CB_VerankerungstypReUn->ItemIndex() != 0;
    const char* captions[2][2] = {{"hu [cm]", "hu; hu / hz [cm]"}, {"hu / hz; hu [cm]", "hu / hz; hu / hz [cm]"}};
    L_HulseUnten->setText(QString::fromLatin1(captions[leftTwo][rightTwo]));
    E_HulsHuLi->resize(leftTwo ? 40 : 88, E_HulsHuLi->height());
    E_HulsHuLiZ->setVisible(leftTwo);
    E_HulsHuRe->resize(rightTwo ? 40 : 88, E_HulsHuRe->height());
    E_HulsHuReZ->setVisible(rightTwo);
}

void TForm02_Anker::LowerTypeChanged(int side)
{
    DesignModel& m = M();
    TComboBox* type = side == 1 ? CB_VerankerungstypLiUn : CB_VerankerungstypReUn;
    EraseDrawingImage(m);
    m.VerAnkBereichUn[side] = 0;
    m.VerAnkTypUn[side] = type->ItemIndex() + 1;
    FillUpperPartAndAnchorageChoiceLists();
    SetupLowerRowMenus();
    LayoutLowerSleeveHeightEdits();
    float& hu = side == 1 ? m.HulsUnLiY : m.HulsUnReY;
    hu = type->ItemIndex() == 0 ? 15.0f : 0.0f;
    TEdit* hz = side == 1 ? E_HulsHuLiZ : E_HulsHuReZ;
    hz->SetText(Fixed(m, m.Vors / 2.0f, -1));
    double shown = 0.0;
    if (TryTextToFloat(hz->Text().toStdString(), shown))
        m.DornZ[side] = static_cast<float>(shown);
    (side == 1 ? E_HulsHuLi : E_HulsHuRe)->SetText(Fixed(m, hu, -1));
    RunRecalcAndRedraw(m);
    FocusSink();
}

void TForm02_Anker::CB_VerankerungstypLiUnChange() { LowerTypeChanged(1); }
void TForm02_Anker::CB_VerankerungstypReUnChange() { LowerTypeChanged(2); }

void TForm02_Anker::UpperTypeChanged(int side)
{
    DesignModel& m = M();
    TComboBox* type = side == 1 ? CB_VerankerungstypLiOb : CB_VerankerungstypReOb;
    EraseDrawingImage(m);
    m.VerAnkBereichOb[side] = 0;
    m.VerAnkTypOb[side] = type->ItemIndex() + 1;
    FillUpperPartAndAnchorageChoiceLists();
    SetupUpperRowMenus();
    RunRecalcAndRedraw(m);
    FocusSink();
}

void TForm02_Anker::CB_VerankerungstypLiObChange() { UpperTypeChanged(1); }
void TForm02_Anker::CB_VerankerungstypReObChange() { UpperTypeChanged(2); }

void TForm02_Anker::ChoiceChanged(TComboBox* list, int32_t& field)
{
    field = list->ItemIndex();
    RunRecalcAndRedraw(M());
    FocusSink();
}

void TForm02_Anker::CB_VerankBerechLiUnChange() { ChoiceChanged(CB_VerankBerechLiUn, M().VerAnkBereichUn[1]); }
void TForm02_Anker::CB_VerankBerechReUnChange() { ChoiceChanged(CB_VerankBerechReUn, M().VerAnkBereichUn[2]); }
void TForm02_Anker::CB_VerankBerechLiObChange() { ChoiceChanged(CB_VerankBerechLiOb, M().VerAnkBereichOb[1]); }
void TForm02_Anker::CB_VerankBerechReObChange() { ChoiceChanged(CB_VerankBerechReOb, M().VerAnkBereichOb[2]); }

// ---- Fastener notes and friction ------------------------------------------------------------------

// A note holds at most two lines as displayed. While a memo has the focus the main window's Enter
// preview is off, so that Enter in the first line starts the second; in the second line Enter
// turns the preview on again first, and the window moves the focus on instead.
void TForm02_Anker::WireMemo(TMemo* memo, bool lastOfTheColumn)
{
    const auto preview = [](bool on) {
        if (Form00_Haupt)
            Form00_Haupt->SetKeyPreview(on);
    };
    memo->OnEnter = [preview] { preview(false); };
    memo->OnExit = [preview] { preview(true); };
    memo->OnChange = [memo, preview] {
        if (memo->DisplayedLineCount() < 3)
            return;
        while (memo->DisplayedLineCount() >= 3)
            memo->DeleteDisplayedLine(2);
        preview(true);
    };
    memo->OnKeyDown = [this, memo, preview, lastOfTheColumn](int& key, Qt::KeyboardModifiers) {
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || memo->DisplayedLineCount() < 2)
            return;
        if (memo->DisplayedLineCount() > 2)
            memo->DeleteDisplayedLine(2);
        preview(true);
        if (lastOfTheColumn)
            FocusSink();
    };
}

namespace {

// A friction force of side 1 or 2: not below 0, with all the decimals of the display.
void CommitFrictionForce(DesignModel& m, TEdit& edit, int side)
{
    PanelEditRule rule;
    rule.Min = 0.0f;
    rule.DigitOffset = 0;
    if (CommitPanelEdit(m, edit, side == 1 ? m.ReibKraftLi : m.ReibKraftRe, rule) == PanelCommit::Changed)
        RunRecalcAndRedraw(m);
}

}  // namespace

void TForm02_Anker::E_ReibKraftLiExit() { CommitFrictionForce(M(), *E_ReibKraftLi, 1); }
void TForm02_Anker::E_ReibKraftReExit() { CommitFrictionForce(M(), *E_ReibKraftRe, 2); }

void TForm02_Anker::CB_ReibungChange()
{
    DesignModel& m = M();
    const int index = CB_Reibung->ItemIndex();
    m.AuflagerTyp = index + 1;
    if (index >= 0 && index < 6)
        m.ReibKoef = FrictionCoefficientOfPairing(index);
    RunRecalcAndRedraw(m);
}
