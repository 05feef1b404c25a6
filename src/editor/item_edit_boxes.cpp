/*
 * Connects the numbered edit boxes on the drawing with the item values in the model. A table
 * describes how the box numbers of each item kind run, and WireItemEditBoxes walks it to give the
 * boxes their exit handlers. Leaving a box commits its text through CommitItemEdit, shows the text
 * that comes back and may pass the focus on to the next item.
 */
#include "editor/item_edit_boxes.h"

#include <QWidget>

#include "calc/items/item_edits.h"
#include "model/design_model.h"
#include "model/item_records.h"
#include "platform/controls.h"
#include "view2d/dimension_edit_layout.h"

namespace {

// Value v of item k has box firstEdit + valuesPerItem * (k - 1) + v. The height (v = 2) of
// rectangular opening 3 is 28 + 8 + 2 = Edit38.
struct BoxFamily
{
    int firstEdit;          // the box of item 1's first value
    int valuesPerItem;
    ItemValue values[4];    // in box order
    int focusMoverIndex;    // the value whose box moves the focus on
    int xIndex;             // the value index of the x box, the focus target of the previous item
};

// Rows with fewer than four values repeat one as padding; the wiring loop stops at valuesPerItem
// and does not read it.
const BoxFamily kFamilies[] = {
    {28, 4, {ItemValue::RectY, ItemValue::RectX, ItemValue::RectHeight, ItemValue::RectLength}, 2, 1},
    {71, 3, {ItemValue::RoundY, ItemValue::RoundX, ItemValue::RoundDiameter, ItemValue::RoundDiameter}, 2, 1},
    {101, 2, {ItemValue::PolygonY, ItemValue::PolygonX, ItemValue::PolygonX, ItemValue::PolygonX}, 0, 1},
    {121, 4,
     {ItemValue::ReinforcementY, ItemValue::ReinforcementX, ItemValue::ReinforcementHeight,
      ItemValue::ReinforcementLength},
     2, 1},
};

TEdit* Box(QWidget& form, int number)
{
    return form.findChild<TEdit*>(QStringLiteral("Edit%1").arg(number));
}

}  // namespace

void WireItemEditBoxes(QWidget& form, DesignModel& model)
{
    QWidget* formPtr = &form;
    DesignModel* m = &model;
    for (const BoxFamily& family : kFamilies) {
        for (int k = 1; k <= kMaxItems; ++k) {
            for (int v = 0; v < family.valuesPerItem; ++v) {
                TEdit* edit = Box(form, family.firstEdit + family.valuesPerItem * (k - 1) + v);
                if (!edit)
                    continue;
                edit->SetSelectAllOnClick(true);
                const ItemValue value = family.values[v];
                const bool movesFocus = v == family.focusMoverIndex;
                // k in place of k - 1 gives the next item: from rectangular opening 3 it is 28 +
                // 12 + 1 = Edit41. The last item has no successor and gets 0.
                const int nextX = k < kMaxItems ? family.firstEdit + family.valuesPerItem * k + family.xIndex : 0;
                // The handler keeps plain pointers, so the form and the model must outlive its
                // use.
                edit->OnExit = [edit, formPtr, m, value, k, movesFocus, nextX] {
                    const ItemEditCommit commit = CommitItemEdit(*m, value, k, edit->Text().toStdString());
                    // After the error box the box shows the item's value again.
                    if (commit.Status == CommitStatus::ConversionError) {
                        edit->SetText(QString::fromStdString(commit.Text));
                        return;
                    }
                    edit->SetText(QString::fromStdString(commit.Text));
                    if (!movesFocus)
                        return;
                    // Looked up on leaving, not while wiring, so the box's visibility at that
                    // moment decides.
                    TEdit* next = nextX != 0 ? Box(*formPtr, nextX) : nullptr;
                    if (!next || !next->isVisibleTo(formPtr))
                        next = Box(*formPtr, 27);
                    if (next)
                        next->setFocus(Qt::OtherFocusReason);
                };
            }
        }
    }
}

void LayoutItemEditBoxes(DesignModel& m)
{
    ApplyShowDimensionsToItems(m);
    LayoutDimensionEdits(m);
    LayoutSectionEdits(m);
    LayoutBottomDetailEdits(m, m.SectionAOuterX, m.SectionABottomY);
}
