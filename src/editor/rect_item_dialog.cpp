/*
 * Runs the dialog for one rectangular opening or reinforcement, with the flag reinforcement_
 * choosing texts, model arrays and depth rules. FormActivate picks the slot from ItemDialogMode
 * and fills the edits, whose exit handlers commit into that slot. OK commits the coordinates and
 * sizes again, then corrects, fills in or appends, redraws and closes. Cancel sets the kind's
 * flag, closes and redraws. Both ways out pass through FormClose, which resets the mode, and
 * finish with EndItemInput.
 */
#include "editor/rect_item_dialog.h"

#include <algorithm>

#include "calc/items/item_distribution.h"
#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "platform/controls.h"

// The flag also goes to the base as closeBox, so the reinforcement dialog has a close box and the
// opening dialog has none.
RectItemDialog::RectItemDialog(QWidget* owner, const QString& name, bool reinforcement)
    : ItemDialog(owner, name, reinforcement), reinforcement_(reinforcement)
{
    GroupBox1 = AddGroupBox(300, 216);
    const QString word = reinforcement ? QStringLiteral("Verstärkung") : QStringLiteral("Öffnung");
    const QString index = reinforcement ? QStringLiteral("[VerInd]") : QStringLiteral("[AusInd]");
    const QString prefix = reinforcement ? QStringLiteral("Ver") : QStringLiteral("A");
    // The label and edit columns hold addresses of the member pointers, so the loop below can
    // create each control and store it in its member.
    struct Row
    {
        TLabel** label;
        const char* labelName;
        QString text;
        TEdit** edit;
        const char* editName;
        int editX;
        int editWidth;
        TLabel** unit;
        const char* unitName;
        int y;
        QString binding;
    };
    const int shift = reinforcement ? -5 : 0;  // the reinforcement dialog's upper rows sit a little higher
    // Rows stand in screen order, which is not the order of the edit numbers. The binding is put
    // together from prefix, field and index: the x row gives "AX[AusInd]" for an opening and
    // "VerX[VerInd]" for a reinforcement.
    const Row rows[] = {
        {&Label9, "Label9", word + QStringLiteral("slage:"), &Edit5, "Edit5", 170, 50, &Label11, "Label11", 16 + shift,
         (reinforcement ? QStringLiteral("VerLage") : QStringLiteral("ALage")) + index},
        {&Label10, "Label10", word + QStringLiteral("sstärke:"), &Edit6, "Edit6", 170, 50, &Label12, "Label12", 44,
         (reinforcement ? QStringLiteral("VerDicke") : QStringLiteral("ADicke")) + index},
        {&Label2, "Label2", QStringLiteral("X-Koordinate:"), &Edit2, "Edit2", 170, 60, &Label5, "Label5",
         72 + (reinforcement ? -3 : 0), prefix + QStringLiteral("X") + index},
        {&Label1, "Label1", QStringLiteral("Y-Koordinate:"), &Edit1, "Edit1", 170, 60, &Label6, "Label6", 100,
         prefix + QStringLiteral("Y") + index},
        {&Label4, "Label4", reinforcement ? QStringLiteral("Verstärkungsbreite:") : QStringLiteral("Öffnungsbreite:"),
         &Edit4, "Edit4", 170, 60, &Label7, "Label7", 128, prefix + QStringLiteral("L") + index},
        {&Label3, "Label3", reinforcement ? QStringLiteral("Verstärkungshöhe:") : QStringLiteral("Öffnungshöhe:"),
         &Edit3, "Edit3", 170, 60, &Label8, "Label8", 156, prefix + QStringLiteral("H") + index},
    };
    // The unit labels start empty because FormActivate writes the unit at each showing.
    for (const Row& row : rows) {
        *row.label = AddLabel(GroupBox1, QString::fromLatin1(row.labelName), row.text, 15, row.y + 3);
        *row.edit = AddEdit(GroupBox1, QString::fromLatin1(row.editName), row.editX, row.y, row.editWidth);
        (*row.edit)->SetImeName(row.binding);
        *row.unit = AddLabel(GroupBox1, QString::fromLatin1(row.unitName), QString(), 240, row.y + 3);
    }
    BitBtn1 = AddButton(GroupBox1, QStringLiteral("BitBtn1"), QStringLiteral("OK"), reinforcement ? 41 : 40,
                        reinforcement ? 188 : 183, 70, 25, QStyle::SP_DialogOkButton);
    BitBtn2 = AddButton(GroupBox1, QStringLiteral("BitBtn2"), QStringLiteral("Abbruch"), 160, 183, 100, 25,
                        QStyle::SP_DialogCancelButton);

    Edit1->OnExit = [this] { Edit1Exit(); };
    Edit2->OnExit = [this] { Edit2Exit(); };
    Edit3->OnExit = [this] { Edit3Exit(); };
    Edit4->OnExit = [this] { Edit4Exit(); };
    Edit5->OnExit = [this] { Edit5Exit(); };
    Edit6->OnExit = [this] { Edit6Exit(); };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // Tab and Enter run through the rows from top to bottom, then OK and "Abbruch".
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, Edit2);
    setTabOrder(Edit2, Edit1);
    setTabOrder(Edit1, Edit4);
    setTabOrder(Edit4, Edit3);
    setTabOrder(Edit3, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
}

// The pointers lead into the live model, so writing through them changes it directly. The lists
// are positional and must follow the member order of Arrays; note that the y show flags come
// before the x ones. Assigning a whole model leaves the pointers valid, since the arrays lie
// inside the same object.
RectItemDialog::Arrays RectItemDialog::Kind() const
{
    DesignModel& m = Model();
    if (reinforcement_)
        return {m.VerY, m.VerX, m.VerH, m.VerL, m.VerLage, m.VerDicke, m.VerShowDims, m.VerYShow, m.VerXShow,
                m.VerHShow, m.VerLShow, &m.ReinforcementCount, &m.SelectedReinforcement,
                &m.ReinforcementDialogCancelled};
    return {m.AY, m.AX, m.AH, m.AL, m.ALage, m.ADicke, m.AShowDims, m.AYShow, m.AXShow, m.AHShow, m.ALShow,
            &m.RectOpeningCount, &m.SelectedRectOpening, &m.ItemDialogCancelled};
}

// With 10 items present, appending sets Index to 11. The edits then commit into the spare slot,
// and OK refuses the eleventh item.
int RectItemDialog::SafeIndex() const
{
    // Slot 11 is spare, so an index one past the last item still has a slot.
    return std::clamp(Index, 0, kItemSlots - 1);
}

void RectItemDialog::ShowSlot(int k)
{
    const Arrays a = Kind();
    Edit1->SetText(Shown(a.y[k]));
    Edit2->SetText(Shown(a.x[k]));
    Edit3->SetText(Shown(a.height[k]));
    Edit4->SetText(Shown(a.length[k]));
    Edit5->SetText(Shown(a.lage[k]));
    Edit6->SetText(Shown(a.dicke[k]));
}

// With 3 items, mode 4 points Index at item 3 and an append at slot 4. In both cases the proposals
// go into the edits alone; the model takes them when an edit is left or OK is pressed.
void RectItemDialog::FormActivate()
{
    DesignModel& m = Model();
    const Arrays a = Kind();
    if (!reinforcement_)
        SetLengthUnitFactor(m);
    if (m.ItemDialogMode == 1) {
        Index = *a.selected;
        ShowSlot(SafeIndex());
    } else {
        Index = m.ItemDialogMode == 4 ? *a.count : *a.count + 1;
        if (reinforcement_) {
            Edit1->SetText(Shown(m.Holi / 2.0f));
            Edit2->SetText(Shown(m.Lges / 2.0f));
            Edit3->SetText(Shown(50.0f));
            Edit4->SetText(Shown(50.0f));
            Edit5->SetText(Shown(m.Vors));
            Edit6->SetText(Shown(m.Damm / 2.0f));
        } else {
            // 101 cm expressed in the display unit: a factor of 0.1 cm per unit gives 1010, a
            // factor of 100 gives 1.01. A factor of 0 would divide by zero, so the plain 101
            // stands in.
            const float proposal = m.UnitFactor != 0.0f ? 101.0f / m.UnitFactor : 101.0f;
            Edit1->SetText(Shown(0.0f));
            Edit2->SetText(Shown(0.0f));
            Edit3->SetText(Shown(proposal));
            Edit4->SetText(Shown(proposal));
            Edit5->SetText(Shown(0.0f));
            Edit6->SetText(Shown(m.Vors));
        }
    }
    Edit2->setFocus();
    Edit2->SelectAll();
    for (TLabel* unit : {Label5, Label6, Label7, Label8, Label11, Label12}) {
        unit->setText(UnitName());
        unit->adjustSize();
    }
}

bool RectItemDialog::Edit1Exit()
{
    return CommitEdit(Edit1, Kind().y[SafeIndex()]);
}

bool RectItemDialog::Edit2Exit()
{
    return CommitEdit(Edit2, Kind().x[SafeIndex()]);
}

bool RectItemDialog::Edit3Exit()
{
    return CommitEdit(Edit3, Kind().height[SafeIndex()], true);
}

bool RectItemDialog::Edit4Exit()
{
    return CommitEdit(Edit4, Kind().length[SafeIndex()], true);
}

// The typed position goes into a local first, so the slot receives only the result of the depth
// rule. That rule returns position and extent together, which is why leaving Edit5 rewrites Edit6
// too. Text that is no number leaves both slots as they were.
void RectItemDialog::Edit5Exit()
{
    DesignModel& m = Model();
    const Arrays a = Kind();
    const int k = SafeIndex();
    float typed = a.lage[k];
    if (!CommitEdit(Edit5, typed))
        return;
    const Depth depth = reinforcement_ ? ReinforcementDepthFromLage(m, typed, a.dicke[k]) : OpeningDepthFromLage(m, typed);
    a.lage[k] = depth.Lage;
    a.dicke[k] = depth.Dicke;
    Edit5->SetText(Shown(a.lage[k]));
    Edit6->SetText(Shown(a.dicke[k]));
}

// The extent is worked out against the position stored in the slot, not against the text in Edit5.
void RectItemDialog::Edit6Exit()
{
    DesignModel& m = Model();
    const Arrays a = Kind();
    const int k = SafeIndex();
    float typed = a.dicke[k];
    if (!CommitEdit(Edit6, typed))
        return;
    a.dicke[k] = reinforcement_ ? ReinforcementDickeOf(a.lage[k], typed) : OpeningDickeWithin(m, a.lage[k], typed);
    Edit6->SetText(Shown(a.dicke[k]));
}

// An edit without a readable number leaves its slot value unchanged.
void RectItemDialog::ReadEditsInto(int k)
{
    const Arrays a = Kind();
    a.y[k] = ValueOf(Edit1, a.y[k]);
    a.x[k] = ValueOf(Edit2, a.x[k]);
    a.height[k] = ValueOf(Edit3, a.height[k]);
    a.length[k] = ValueOf(Edit4, a.length[k]);
    a.lage[k] = ValueOf(Edit5, a.lage[k]);
    a.dicke[k] = ValueOf(Edit6, a.dicke[k]);
}

void RectItemDialog::BitBtn1Click()
{
    // The first text that is no number stops the OK, and the later edits are not committed in this
    // pass.
    if (!Edit1Exit() || !Edit2Exit() || !Edit3Exit() || !Edit4Exit())
        return;
    // CommitEdit returns true for a refused size as well, so the texts are tested here before any
    // item is made from them.
    for (TEdit* size : {Edit3, Edit4}) {
        if (ValueOf(size, 0.0f) <= 0.0f) {
            RefuseSize(size);
            return;
        }
    }
    DesignModel& m = Model();
    const Arrays a = Kind();
    if (m.ItemDialogMode == 1) {
        ReadEditsInto(SafeIndex());
    } else if (m.ItemDialogMode == 4) {
        // The edits supply one common set of values, and the fill-in places the items from it.
        // When they do not fit, the dialog stays open for another try.
        RectFillIn v;
        v.Y = ValueOf(Edit1, 0.0f);
        v.X = ValueOf(Edit2, 0.0f);
        v.Height = ValueOf(Edit3, 0.0f);
        v.Length = ValueOf(Edit4, 0.0f);
        v.Lage = ValueOf(Edit5, 0.0f);
        v.Dicke = ValueOf(Edit6, 0.0f);
        const bool placed = reinforcement_ ? FillInReinforcements(m, v) : FillInRectOpenings(m, v);
        if (!placed) {
            ShowItemMessage(m,
                            "Die Elemente passen mit dieser Breite und dieser X-Koordinate nicht nebeneinander in "
                            "das Element. Bitte Breite oder X-Koordinate verkleinern.",
                            "The items do not fit side by side into the element with this width and this "
                            "X-coordinate. Please reduce the width or the X-coordinate.");
            return;
        }
    } else {
        // Tested before the increment: a count of 9 may still grow to 10, but slot 11 must not
        // become an item.
        if (*a.count >= kMaxItems) {
            ShowItemMessage(m, "Es sind höchstens 10 Elemente dieser Art möglich.",
                            "At most 10 items of this kind are possible.");
            return;
        }
        // The count grows first because the new item lives in the slot with that number: 3 becomes
        // 4, and slot 4 is filled and marked as shown.
        ++*a.count;
        ReadEditsInto(*a.count);
        a.show[*a.count] = 1.0f;
    }
    // Must precede the area test, which judges the area that this redraw worked out.
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    // A reinforcement takes no area away.
    if (!reinforcement_ && !OpeningsLeavePanelArea())
        return;
    // Closing first lets FormClose reset the mode and turn on the dimension flags before the item
    // boxes are filled.
    Finish(QDialog::Accepted);
    if (ItemHooks().ShowItemsInEdits)
        ItemHooks().ShowItemsInEdits(m);
    EndItemInput(m);
}

// Esc and the close box arrive here as well, through CancelClick. The flag is set before Finish,
// so it already stands when the dialog closes, and the redraw runs with ItemDialogMode back at 0.
void RectItemDialog::BitBtn2Click()
{
    DesignModel& m = Model();
    *Kind().cancelled = 1;
    Finish(QDialog::Rejected);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
    EndItemInput(m);
}

void RectItemDialog::FormClose()
{
    DesignModel& m = Model();
    // BitBtn1Click still reads the mode to choose its branch, so it may be cleared only on
    // closing. At 0 the next dialog appends unless another mode is set before it opens.
    m.ItemDialogMode = 0;
    const Arrays a = Kind();
    // Turns on the four dimension flags of the existing items. The cap at kMaxItems keeps the loop
    // off spare slot 11, and a count of 0 changes nothing.
    for (int k = 1; k <= std::min(*a.count, kMaxItems); ++k)
        a.xDim[k] = a.yDim[k] = a.heightDim[k] = a.lengthDim[k] = 1.0f;
}
