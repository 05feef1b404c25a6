/*
 * Builds the input form for round openings and carries its values between the edits and the AR
 * arrays of the design model. FormActivate picks the slot AusInd and fills the edits; leaving an
 * edit then commits its value into that slot. OK commits the first five edits once more, stores
 * according to ItemDialogMode, then polygonizes and redraws before it closes. ItemDialogMode has
 * to be set before activation, since FormClose puts it back to 0.
 */
#include "editor/ZEL_Rund_Aussparungen.h"

#include <algorithm>

#include "calc/geometry/round_openings.h"
#include "calc/items/item_distribution.h"
#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "platform/controls.h"

TForm17* Form17 = nullptr;

TForm17::TForm17(QWidget* owner)
    : ItemDialog(owner, QStringLiteral("Form17"), false)
{
    setWindowTitle(QStringLiteral("Runde Öffnung"));
    GroupBox1 = AddGroupBox(340, 190);
    Label9 = AddLabel(GroupBox1, QStringLiteral("Label9"), QStringLiteral("Öffnungslage:"), 15, 19, 12);
    Edit6 = AddEdit(GroupBox1, QStringLiteral("Edit6"), 117, 16, 50, 24);
    Label10 = AddLabel(GroupBox1, QStringLiteral("Label10"), QStringLiteral("Öffnungsstärke:"), 170, 19, 12);
    Edit7 = AddEdit(GroupBox1, QStringLiteral("Edit7"), 283, 16, 50, 24);
    Label2 = AddLabel(GroupBox1, QStringLiteral("Label2"), QStringLiteral("X-Koordinate des Mittelpunkts:"), 15, 52, 12);
    Edit2 = AddEdit(GroupBox1, QStringLiteral("Edit2"), 242, 49, 60, 24);
    Label5 = AddLabel(GroupBox1, QStringLiteral("Label5"), QString(), 304, 52, 12);
    Label1 = AddLabel(GroupBox1, QStringLiteral("Label1"), QStringLiteral("Y-Koordinate des Mittelpunkts:"), 15, 80, 12);
    Edit1 = AddEdit(GroupBox1, QStringLiteral("Edit1"), 242, 77, 60, 24);
    Label6 = AddLabel(GroupBox1, QStringLiteral("Label6"), QString(), 304, 80, 12);
    Label3 = AddLabel(GroupBox1, QStringLiteral("Label3"), QStringLiteral("Öffnungsdurchmesser:"), 15, 108, 12);
    Edit3 = AddEdit(GroupBox1, QStringLiteral("Edit3"), 242, 105, 60, 24);
    Label7 = AddLabel(GroupBox1, QStringLiteral("Label7"), QString(), 304, 108, 12);
    Label4 = AddLabel(GroupBox1, QStringLiteral("Label4"), QStringLiteral("Anfangswinkel:"), 15, 136, 12);
    Edit4 = AddEdit(GroupBox1, QStringLiteral("Edit4"), 130, 133, 50, 24);
    Label8 = AddLabel(GroupBox1, QStringLiteral("Label8"), QStringLiteral("Endwinkel:"), 187, 136, 12);
    Edit5 = AddEdit(GroupBox1, QStringLiteral("Edit5"), 283, 133, 50, 24);
    BitBtn1 = AddButton(GroupBox1, QStringLiteral("BitBtn1"), QStringLiteral("OK"), 56, 160, 70, 25,
                        QStyle::SP_DialogOkButton);
    BitBtn2 = AddButton(GroupBox1, QStringLiteral("BitBtn2"), QStringLiteral("Abbruch"), 176, 160, 100, 25,
                        QStyle::SP_DialogCancelButton);

    // Edit1 belongs to y and Edit2 to x, so the numbers run against the usual order. The exit
    // handlers and ReadEditsInto pair them the same way.
    const struct
    {
        TEdit* edit;
        const char* binding;
    } bindings[] = {{Edit1, "ARY[AusInd]"}, {Edit2, "ARX[AusInd]"}, {Edit3, "ARD[AusInd]"}, {Edit4, "ARA[AusInd]"},
                    {Edit5, "ARE[AusInd]"}, {Edit6, "ARLage[AusInd]"}, {Edit7, "ARDicke[AusInd]"}};
    for (const auto& b : bindings)
        b.edit->SetImeName(QString::fromLatin1(b.binding));
    for (TEdit* edit : {Edit4, Edit5, Edit6, Edit7})
        edit->SetHint(QStringLiteral("Zeichnenrichtung gegen den Uhrzeiger"));

    Edit1->OnExit = [this] { Edit1Exit(); };
    Edit2->OnExit = [this] { Edit2Exit(); };
    Edit3->OnExit = [this] { Edit3Exit(); };
    Edit4->OnExit = [this] { Edit4Exit(); };
    Edit5->OnExit = [this] { Edit5Exit(); };
    Edit6->OnExit = [this] { Edit6Exit(); };
    Edit7->OnExit = [this] { Edit7Exit(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // The tab order follows the rows on the form (depth, x, y, diameter, angles), not the numbers
    // of the edits.
    setTabOrder(Edit6, Edit7);
    setTabOrder(Edit7, Edit2);
    setTabOrder(Edit2, Edit1);
    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
}

int TForm17::Slot() const
{
    // AusInd comes unchecked from a count or a selection in the model. Clamping keeps the array
    // index between 0 and kItemSlots - 1; a selection of -1, for example, gives slot 0.
    return std::clamp(AusInd, 0, kItemSlots - 1);
}

void TForm17::FormActivate()
{
    DesignModel& m = Model();
    SetLengthUnitFactor(m);
    // A factor of 0 would make the diameter below a division by zero, so 1 takes its place and the
    // stored value is shown as it is. With a factor of 100, a stored 50 is shown as 0.5.
    const float unit = m.UnitFactor != 0.0f ? m.UnitFactor : 1.0f;
    // Where the diameter, angles and depth are proposed from: the slot-0 template when filling in,
    // the selected opening when correcting, the last opening when appending.
    int from = 0;
    if (m.ItemDialogMode == 4) {
        AusInd = m.RoundOpeningCount;
        from = 0;
    } else if (m.ItemDialogMode == 1) {
        AusInd = m.SelectedRoundOpening;
        from = Slot();
    } else {
        // The new opening goes one past the last. With 3 openings AusInd becomes 4 and the
        // proposals come from slot 3; with none they come from slot 0. The count itself is raised
        // only by OK.
        AusInd = m.RoundOpeningCount + 1;
        from = std::clamp(m.RoundOpeningCount, 0, kItemSlots - 1);
    }
    const bool correcting = m.ItemDialogMode == 1;
    // Only a correction shows the stored centre. The other modes start at 0 for x and y, while
    // diameter and angles are taken over from the proposal slot.
    Edit1->SetText(Shown(correcting ? m.ARY[from] : 0.0f));
    Edit2->SetText(Shown(correcting ? m.ARX[from] : 0.0f));
    Edit3->SetText(Shown(m.ARD[from] / unit));
    Edit4->SetText(Shown(m.ARA[from]));
    Edit5->SetText(Shown(m.ARE[from]));
    // Filling in proposes position 0 and the extent Vors instead of the depth in slot 0.
    Edit6->SetText(Shown(m.ItemDialogMode == 4 ? 0.0f : m.ARLage[from]));
    Edit7->SetText(Shown(m.ItemDialogMode == 4 ? m.Vors : m.ARDicke[from]));
    Edit2->setFocus();
    Edit2->SelectAll();
    for (TLabel* label : {Label5, Label6, Label7}) {
        label->setText(UnitName());
        label->adjustSize();
    }
}

// A false result makes BitBtn1Click stop, so the dialog stays open on the edit that failed.
bool TForm17::Edit1Exit()
{
    return CommitEdit(Edit1, Model().ARY[Slot()]);
}

bool TForm17::Edit2Exit()
{
    return CommitEdit(Edit2, Model().ARX[Slot()]);
}

bool TForm17::Edit3Exit()
{
    return CommitEdit(Edit3, Model().ARD[Slot()], true);
}

bool TForm17::Edit4Exit()
{
    return CommitEdit(Edit4, Model().ARA[Slot()]);
}

bool TForm17::Edit5Exit()
{
    return CommitEdit(Edit5, Model().ARE[Slot()]);
}

// The typed position goes into a local first, because it can change the extent too:
// OpeningDepthFromLage returns both, and both edits are rewritten from the stored pair. If the
// commit fails, the slot keeps its old position and extent.
void TForm17::Edit6Exit()
{
    DesignModel& m = Model();
    const int k = Slot();
    float typed = m.ARLage[k];
    if (!CommitEdit(Edit6, typed))
        return;
    const Depth depth = OpeningDepthFromLage(m, typed);
    m.ARLage[k] = depth.Lage;
    m.ARDicke[k] = depth.Dicke;
    Edit6->SetText(Shown(m.ARLage[k]));
    Edit7->SetText(Shown(m.ARDicke[k]));
}

// Fits the typed extent to the position already stored, which stays as it is. The edit then shows
// the extent that was kept, which can differ from the typed one.
void TForm17::Edit7Exit()
{
    DesignModel& m = Model();
    const int k = Slot();
    float typed = m.ARDicke[k];
    if (!CommitEdit(Edit7, typed))
        return;
    m.ARDicke[k] = OpeningDickeWithin(m, m.ARLage[k], typed);
    Edit7->SetText(Shown(m.ARDicke[k]));
}

// Each edit falls back to the value already in slot k. The full-circle rule has to come last, as
// it works on the slot that was just filled.
void TForm17::ReadEditsInto(int k)
{
    DesignModel& m = Model();
    m.ARY[k] = ValueOf(Edit1, m.ARY[k]);
    m.ARX[k] = ValueOf(Edit2, m.ARX[k]);
    m.ARD[k] = ValueOf(Edit3, m.ARD[k]);
    m.ARA[k] = ValueOf(Edit4, m.ARA[k]);
    m.ARE[k] = ValueOf(Edit5, m.ARE[k]);
    m.ARLage[k] = ValueOf(Edit6, m.ARLage[k]);
    m.ARDicke[k] = ValueOf(Edit7, m.ARDicke[k]);
    ApplyFullCircleRule(m, k);
}

void TForm17::BitBtn1Click()
{
    if (!Edit1Exit() || !Edit2Exit() || !Edit3Exit() || !Edit4Exit() || !Edit5Exit())
        return;
    // Tested before the modes part, so a diameter of 0 or below neither raises the count nor
    // starts a fill-in.
    if (ValueOf(Edit3, 0.0f) <= 0.0f) {
        RefuseSize(Edit3);
        return;
    }
    DesignModel& m = Model();
    if (m.ItemDialogMode == 1) {
        const int k = Slot();
        ReadEditsInto(k);
        m.ARXShow[k] = m.ARYShow[k] = m.ARDShow[k] = 1.0f;
    } else if (m.ItemDialogMode == 4) {
        // The values travel as one set to FillInRoundOpenings instead of through ReadEditsInto. If
        // they do not fit, the dialog stays open for a smaller diameter or x.
        RoundFillIn v;
        v.Y = ValueOf(Edit1, 0.0f);
        v.X = ValueOf(Edit2, 0.0f);
        v.Diameter = ValueOf(Edit3, 0.0f);
        v.StartAngle = ValueOf(Edit4, 0.0f);
        v.EndAngle = ValueOf(Edit5, 360.0f);
        v.Lage = ValueOf(Edit6, 0.0f);
        v.Dicke = ValueOf(Edit7, m.Vors);
        if (!FillInRoundOpenings(m, v)) {
            ShowItemMessage(m,
                            "Die Öffnungen passen mit diesem Durchmesser und dieser X-Koordinate nicht nebeneinander "
                            "in das Element. Bitte Durchmesser oder X-Koordinate verkleinern.",
                            "The openings do not fit side by side into the element with this diameter and this "
                            "X-coordinate. Please reduce the diameter or the X-coordinate.");
            return;
        }
    } else {
        // The limit is tested before the count is raised, so a refused opening leaves the count
        // unchanged. With 2 openings the count becomes 3 and the edits go into slot 3.
        if (m.RoundOpeningCount >= kMaxItems) {
            ShowItemMessage(m, "Es sind höchstens 10 Elemente dieser Art möglich.",
                            "At most 10 items of this kind are possible.");
            return;
        }
        ++m.RoundOpeningCount;
        ReadEditsInto(m.RoundOpeningCount);
        m.ARShowDims[m.RoundOpeningCount] = 1.0f;
    }
    PolygonizeRoundOpenings(m);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    if (!OpeningsLeavePanelArea())
        return;
    Finish(QDialog::Accepted);
    if (ItemHooks().ShowItemsInEdits)
        ItemHooks().ShowItemsInEdits(m);
    EndItemInput(m);
}

// RoundOpeningCount is not touched, so an opening that was being appended stays uncounted, even if
// leaving an edit has already written to its slot.
void TForm17::BitBtn2Click()
{
    DesignModel& m = Model();
    m.ItemDialogCancelled = 1;
    Finish(QDialog::Rejected);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    EndItemInput(m);
}

void TForm17::FormClose()
{
    // FormActivate treats 0 as appending, so the next opening does not inherit a correction or a
    // fill-in.
    Model().ItemDialogMode = 0;
}
